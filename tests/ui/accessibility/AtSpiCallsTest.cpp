// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "accessibility/AtSpiCalls.h"

#include <climits>
#include <gtest/gtest.h>

using namespace velkaro::atspi;

namespace {
// Descriptions in the form Qt's bridge gives them: the board, one of its cells, a scroll bar
// of a file dialog, the file name's field, and the application at the root.
const QString Accessible = QLatin1String(R"xml(
  <interface name="org.a11y.atspi.Accessible">
    <property access="read" type="s" name="Name"/>
    <property access="read" type="i" name="ChildCount"/>
    <method name="GetChildAtIndex">
      <arg direction="in" type="i" name="index"/>
      <arg direction="out" type="(so)"/>
    </method>
    <method name="GetState"><arg direction="out" type="au"/></method>
    <signal name="Changed"><arg type="i"/></signal>
  </interface>)xml");
// The in arguments of a method, joined in their order, make the signature a call has to carry:
// GetText takes "ii", GetTextAtOffset "iu", GetRangeExtents "iiu" and GetBoundedRanges "iiiiuuu".
// Adding or reordering an argument here turns the matching cases below into refusals.
// CharacterCount has no method of its own, yet a call of GetCharacterCount without arguments is
// expected to pass on the strength of the property.
const QString Text = QLatin1String(R"xml(
  <interface name="org.a11y.atspi.Text">
    <property access="read" type="i" name="CharacterCount"/>
    <property access="read" type="i" name="CaretOffset"/>
    <method name="GetText">
      <arg direction="in" type="i" name="startOffset"/>
      <arg direction="in" type="i" name="endOffset"/>
      <arg direction="out" type="s"/>
    </method>
    <method name="GetTextAtOffset">
      <arg direction="in" type="i" name="offset"/>
      <arg direction="in" type="u" name="type"/>
      <arg direction="out" type="s"/><arg direction="out" type="i"/><arg direction="out" type="i"/>
    </method>
    <method name="GetRangeExtents">
      <arg direction="in" type="i" name="startOffset"/>
      <arg direction="in" type="i" name="endOffset"/>
      <arg direction="in" type="u" name="coordType"/>
      <arg direction="out" type="(iiii)"/>
    </method>
    <method name="GetBoundedRanges">
      <arg direction="in" type="i" name="x"/><arg direction="in" type="i" name="y"/>
      <arg direction="in" type="i" name="width"/><arg direction="in" type="i" name="height"/>
      <arg direction="in" type="u" name="coordType"/>
      <arg direction="in" type="u" name="xClipType"/><arg direction="in" type="u" name="yClipType"/>
      <arg direction="out" type="a(iisv)"/>
    </method>
  </interface>)xml");
// InsertText takes "isi". A cell is built without this interface, so the same call that is cut to
// size on the file name's field is refused on a cell.
const QString EditableText = QLatin1String(R"xml(
  <interface name="org.a11y.atspi.EditableText">
    <method name="InsertText">
      <arg direction="in" type="i" name="position"/>
      <arg direction="in" type="s" name="text"/>
      <arg direction="in" type="i" name="length"/>
      <arg direction="out" type="b"/>
    </method>
  </interface>)xml");
// CurrentValue can be changed in two ways, which are handled differently: the method
// SetCurrentValue with "d" gives SetValue, while a property Set with "ssv" gives Pass.
const QString Value = QLatin1String(R"xml(
  <interface name="org.a11y.atspi.Value">
    <property access="read" type="d" name="MinimumValue"/>
    <property access="readwrite" type="d" name="CurrentValue"/>
    <method name="SetCurrentValue"><arg direction="in" type="d" name="value"/></method>
  </interface>)xml");
// Three methods here share the signature "ii", but the signature alone does not settle the
// handling: GetAccessibleAt passes, while GetRowExtentAt and IsSelected need their cell checked.
// GetRowColumnExtentsAtIndex names its cell by a single number and so has a check of its own.
const QString Table = QLatin1String(R"xml(
  <interface name="org.a11y.atspi.Table">
    <property access="read" type="i" name="NRows"/>
    <method name="GetAccessibleAt">
      <arg direction="in" type="i" name="row"/><arg direction="in" type="i" name="column"/>
      <arg direction="out" type="(so)"/>
    </method>
    <method name="GetRowExtentAt">
      <arg direction="in" type="i" name="row"/><arg direction="in" type="i" name="column"/>
      <arg direction="out" type="i"/>
    </method>
    <method name="IsSelected">
      <arg direction="in" type="i" name="row"/><arg direction="in" type="i" name="column"/>
      <arg direction="out" type="b"/>
    </method>
    <method name="GetRowColumnExtentsAtIndex">
      <arg direction="in" type="i" name="index"/>
      <arg direction="out" type="b"/><arg direction="out" type="i"/>
    </method>
  </interface>)xml");
// One property is readable and the other also writable, so that a Set can be tried on both: it is
// refused for ToolkitName and acknowledged for Id.
const QString Application = QLatin1String(R"xml(
  <interface name="org.a11y.atspi.Application">
    <property access="read" type="s" name="ToolkitName"/>
    <property access="readwrite" type="i" name="Id"/>
    <method name="GetLocale">
      <arg direction="in" type="u" name="lctype"/><arg direction="out" type="s"/>
    </method>
  </interface>)xml");

// The objects are plain concatenations with no element around them, so offerOf has to read several
// interface elements standing side by side.
const QString Board = Accessible + Table;
const QString Cell = Accessible + Text;
const QString ScrollBar = Accessible + Value;
// Of the five objects this one alone has EditableText, which makes it the place for the insertion
// that is accepted.
const QString FileNameField = Accessible + Text + EditableText;
const QString Root = Accessible + Application;

// In D-Bus a property is read and written by calling a method of this interface, with the
// property's own interface and name as arguments. A Call therefore has room for both pairs of
// names.
constexpr char Properties[] = "org.freedesktop.DBus.Properties";

// Builds a call made directly on an interface. The last two fields stay empty, as they matter just
// for calls about a property.
Call method(const char* interface, const char* member, const char* signature) {
    return {QString::fromLatin1(interface),
            QString::fromLatin1(member),
            QString::fromLatin1(signature),
            {},
            {}};
}

// Builds a Get, Set or GetAll. The first field is always the properties interface; the interface
// that owns the property goes into the fourth. The signature is given separately and not worked
// out from the names, so a case can claim "s" for a Get and leave the name empty.
Call property(const char* member, const char* signature, const char* interface, const char* name) {
    return {QString::fromLatin1(Properties), QString::fromLatin1(member),
            QString::fromLatin1(signature), QString::fromLatin1(interface),
            QString::fromLatin1(name)};
}

// Turns a handling into text so that a failed comparison prints two readable names in place of two
// numbers.
const char* nameOf(Handling handling) {
    switch (handling) {
    case Handling::Refuse:
        return "Refuse";
    case Handling::RefuseUnsupported:
        return "RefuseUnsupported";
    case Handling::Pass:
        return "Pass";
    case Handling::CutRange:
        return "CutRange";
    case Handling::CutInsertion:
        return "CutInsertion";
    case Handling::CheckCell:
        return "CheckCell";
    case Handling::CheckCellIndex:
        return "CheckCellIndex";
    case Handling::PassAcknowledged:
        return "PassAcknowledged";
    case Handling::SetValue:
        return "SetValue";
    case Handling::TextPiece:
        return "TextPiece";
    }
    // Reached by a value that has no case above. Two such values would both give "?" and compare
    // as equal, so a new Handling needs its case here before the table below can tell it apart.
    return "?";
}
} // namespace

// Each case pairs an object's description with a call and the handling expected. Undescribed names
// are judged by their arguments: GetInterfaces passes with none and is refused with "i". SetId is
// refused even with none, since it names the setter of a writable property and brings no value. A
// matching signature is not always enough either: GetBoundedRanges with "iiiiuuu" is still refused
// as unsupported.
TEST(AtSpiCalls, EachCallIsHandledAsTheBridgeNeeds) {
    const struct {
        const char* what;
        // A reference to one of the descriptions above, so the many cases share five strings.
        const QString& object;
        Call call;
        Handling handling;
    } cases[] = {
        {"a method as described", Board,
         method("org.a11y.atspi.Accessible", "GetChildAtIndex", "i"), Handling::Pass},
        {"a missing argument", Board, method("org.a11y.atspi.Accessible", "GetChildAtIndex", ""),
         Handling::Refuse},
        {"an argument of another type", Board,
         method("org.a11y.atspi.Table", "GetRowExtentAt", "s"), Handling::Refuse},
        {"an argument too many", Cell, method("org.a11y.atspi.Text", "GetText", "iii"),
         Handling::Refuse},
        {"a table's call on the table", Board,
         method("org.a11y.atspi.Table", "GetAccessibleAt", "ii"), Handling::Pass},
        {"a table's call on a cell", Cell, method("org.a11y.atspi.Table", "GetAccessibleAt", "ii"),
         Handling::Refuse},
        {"a table's property on a cell", Cell,
         property("Get", "ss", "org.a11y.atspi.Table", "NRows"), Handling::Refuse},
        {"a cell's extents by row and column", Board,
         method("org.a11y.atspi.Table", "GetRowExtentAt", "ii"), Handling::CheckCell},
        {"a cell's selection by row and column", Board,
         method("org.a11y.atspi.Table", "IsSelected", "ii"), Handling::CheckCell},
        {"a cell's extents by index", Board,
         method("org.a11y.atspi.Table", "GetRowColumnExtentsAtIndex", "i"),
         Handling::CheckCellIndex},
        {"a range's extents", Cell, method("org.a11y.atspi.Text", "GetRangeExtents", "iiu"),
         Handling::CutRange},
        {"a range's extents without a range", Cell,
         method("org.a11y.atspi.Text", "GetRangeExtents", ""), Handling::Refuse},
        {"a word at an offset", FileNameField,
         method("org.a11y.atspi.Text", "GetTextAtOffset", "iu"), Handling::TextPiece},
        {"a word at no offset", FileNameField,
         method("org.a11y.atspi.Text", "GetTextAtOffset", "u"), Handling::Refuse},
        {"the ranges in a box", Cell, method("org.a11y.atspi.Text", "GetBoundedRanges", "iiiiuuu"),
         Handling::RefuseUnsupported},
        {"an insertion", FileNameField, method("org.a11y.atspi.EditableText", "InsertText", "isi"),
         Handling::CutInsertion},
        {"an insertion into a cell", Cell,
         method("org.a11y.atspi.EditableText", "InsertText", "isi"), Handling::Refuse},
        {"a value set as described", ScrollBar,
         method("org.a11y.atspi.Value", "SetCurrentValue", "d"), Handling::SetValue},
        {"a value set without the value", ScrollBar,
         method("org.a11y.atspi.Value", "SetCurrentValue", ""), Handling::Refuse},
        {"a value set on a cell", Cell, method("org.a11y.atspi.Value", "SetCurrentValue", "d"),
         Handling::Refuse},
        {"a property's getter called as a method", Cell,
         method("org.a11y.atspi.Text", "GetCharacterCount", ""), Handling::Pass},
        {"a property's getter called with an argument", Cell,
         method("org.a11y.atspi.Text", "GetCharacterCount", "i"), Handling::Refuse},
        {"a call that the bridge answers but does not describe", Board,
         method("org.a11y.atspi.Accessible", "GetInterfaces", ""), Handling::Pass},
        {"an undescribed call with arguments", Board,
         method("org.a11y.atspi.Accessible", "GetInterfaces", "i"), Handling::Refuse},
        {"a property's setter called as a method", Root,
         method("org.a11y.atspi.Application", "SetId", ""), Handling::Refuse},
        {"a method that no object has, with arguments", Board,
         method("org.a11y.atspi.Accessible", "Explode", "s"), Handling::Refuse},
        {"an interface that the object lacks", Board,
         method("org.a11y.atspi.Text", "GetText", "ii"), Handling::Refuse},
        {"a signal's arguments are not a method's", Board,
         method("org.a11y.atspi.Accessible", "Changed", "i"), Handling::Refuse},
        {"Get ss of a property", Board, property("Get", "ss", "org.a11y.atspi.Accessible", "Name"),
         Handling::Pass},
        {"Get s", Board, property("Get", "s", "org.a11y.atspi.Accessible", ""), Handling::Refuse},
        {"Get ss of a property the interface lacks", Board,
         property("Get", "ss", "org.a11y.atspi.Accessible", "Colour"), Handling::Refuse},
        {"Get ss of a method's name", Cell,
         property("Get", "ss", "org.a11y.atspi.Text", "RangeExtents"), Handling::Refuse},
        {"Get ss of an interface the object lacks", Board,
         property("Get", "ss", "org.a11y.atspi.Value", "MinimumValue"), Handling::Refuse},
        {"Set ssv of a value", ScrollBar,
         property("Set", "ssv", "org.a11y.atspi.Value", "CurrentValue"), Handling::Pass},
        {"Set ssv of the application's number", Root,
         property("Set", "ssv", "org.a11y.atspi.Application", "Id"), Handling::PassAcknowledged},
        {"Set ssv of a property that can only be read", Root,
         property("Set", "ssv", "org.a11y.atspi.Application", "ToolkitName"), Handling::Refuse},
        {"Set ss, without the value", ScrollBar,
         property("Set", "ss", "org.a11y.atspi.Value", "CurrentValue"), Handling::Refuse},
        {"GetAll", Board, property("GetAll", "s", "org.a11y.atspi.Accessible", ""),
         Handling::RefuseUnsupported},
        {"the introspection", Board,
         method("org.freedesktop.DBus.Introspectable", "Introspect", ""), Handling::Pass},
        {"a ping", Board, method("org.freedesktop.DBus.Peer", "Ping", ""), Handling::Pass},
        {"a call that names no interface", Board, method("", "GetChildAtIndex", ""),
         Handling::Pass},
    };
    for (const auto& c : cases) {
        // The offer is read from the description afresh for each case, so no case depends on
        // another. EXPECT_STREQ compares the characters; EXPECT_EQ on two const char pointers
        // would compare addresses.
        EXPECT_STREQ(nameOf(handlingOf(offerOf(c.object), c.call)), nameOf(c.handling)) << c.what;
    }
}

// Reads the parsed offer directly, where the table above sees it just through the handling that
// comes out. The offer maps an interface's name to its methods, each with its signature, and to
// its properties, each with whether it can be set.
TEST(AtSpiCalls, AnOfferHoldsTheArgumentsInAndWhetherEachPropertyCanBeSet) {
    const Offer offer = offerOf(Root + Value);
    // The method also has an out argument of type "(so)"; the expected "i" shows that out
    // arguments are left out of the signature.
    EXPECT_EQ(offer.value(QStringLiteral("org.a11y.atspi.Accessible"))
                  .methods.value(QStringLiteral("GetChildAtIndex")),
              QStringLiteral("i"));
    // GetState takes nothing in, so its signature is empty, which is also what value() gives for a
    // missing key. Hence the question is whether the key is there.
    EXPECT_TRUE(offer.value(QStringLiteral("org.a11y.atspi.Accessible"))
                    .methods.contains(QStringLiteral("GetState")));
    // Changed is a signal. Were it kept among the methods, a call to it with "i" would match and
    // pass.
    EXPECT_FALSE(offer.value(QStringLiteral("org.a11y.atspi.Accessible"))
                     .methods.contains(QStringLiteral("Changed")));
    // A missing key would give false here, so true shows both that Id was found and that it can be
    // set.
    EXPECT_TRUE(offer.value(QStringLiteral("org.a11y.atspi.Application"))
                    .properties.value(QStringLiteral("Id")));
    // The default of true makes a missing ToolkitName fail the check; without it, a property that
    // was never read in would look the same as one that is read-only.
    EXPECT_FALSE(offer.value(QStringLiteral("org.a11y.atspi.Application"))
                     .properties.value(QStringLiteral("ToolkitName"), true));
    // Root brings Accessible and Application, and Value is the third.
    EXPECT_EQ(offer.size(), 3);
}

// The end is brought down to the character count and a start below -1 is raised to -1: INT_MIN to
// INT_MAX over one character becomes -1 to 1. A start or end of -1 is kept and not turned into 0,
// and an empty text turns 0 to INT_MAX into 0 to 0.
TEST(AtSpiCalls, ARangeIsCutToTheText) {
    const struct {
        int start;
        int end;
        int characterCount;
        std::pair<int, int> range;
    } cases[] = {
        {0, 1, 1, {0, 1}},
        {0, INT_MAX, 1, {0, 1}},
        {INT_MIN, INT_MAX, 1, {-1, 1}},
        {-1, 1 << 24, 1, {-1, 1}},
        // The end of the text, as the bridge reads it.
        {0, -1, 5, {0, -1}},
        // Backwards: the bridge answers no extents.
        {3, 1, 5, {3, 1}},
        {0, INT_MAX, 0, {0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rangeWithin(c.start, c.end, c.characterCount), c.range)
            << c.start << " to " << c.end << " of " << c.characterCount;
    }
}

// The first number is the length the caller claims, the second the length of the text it sent. The
// result lies between 0 and the second: a claim of 2 out of 3 stands, INT_MAX out of 1 becomes 1,
// and a negative claim inserts nothing.
TEST(AtSpiCalls, AnInsertionTakesNoMoreThanItsText) {
    EXPECT_EQ(insertionWithin(INT_MAX, 1), 1);
    EXPECT_EQ(insertionWithin(2, 3), 2);
    EXPECT_EQ(insertionWithin(-5, 3), 0);
    EXPECT_EQ(insertionWithin(INT_MIN, 0), 0);
}

TEST(AtSpiCalls, AnInsertionGoesNoFurtherThanTheEndOfItsText) {
    EXPECT_EQ(positionWithin(INT_MAX, 12), 12);
    EXPECT_EQ(positionWithin(5, 12), 5);
    EXPECT_EQ(positionWithin(-1, 12), 0);
    EXPECT_EQ(positionWithin(INT_MIN, 0), 0);
    // A count below zero is treated as an empty text. A bare std::clamp between 0 and the count
    // would not do, as its lower bound must not exceed its upper one.
    EXPECT_EQ(positionWithin(3, -1), 0);
}

// The place in the array is the type number a caller sends, so the order of the entries matters.
// Types 1 and 2 both ask for a word, 3 and 4 for a sentence, 5 and 6 for a line.
TEST(AtSpiCalls, TheStartAndTheEndOfAPieceAskForTheSamePiece) {
    const Boundary expected[] = {Boundary::Character, Boundary::Word,     Boundary::Word,
                                 Boundary::Sentence,  Boundary::Sentence, Boundary::Line,
                                 Boundary::Line,      Boundary::Character};
    for (unsigned type = 0; type < std::size(expected); ++type) {
        EXPECT_EQ(boundaryOf(type), expected[type]) << "type " << type;
    }
    // The type arrives as an unsigned number that a caller may choose freely, so even the largest
    // must give a boundary; like 7 in the array, it falls back to a character.
    EXPECT_EQ(boundaryOf(UINT_MAX), Boundary::Character);
}
