// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QHash>
#include <QString>
#include <utility>

namespace velkaro::atspi {

// The rules by which AtSpiCallGuard lets a call through to Qt's AT-SPI bridge, apart from the
// bus: what an object offers, read from the bridge's own description of it, and what becomes
// of each call. They hold what Qt 6.4.2's bridge (src/gui/accessible/linux/atspiadaptor.cpp)
// does with a call that reaches it:
// - it reads the arguments a method should have by position, whether they came or not;
// - it takes a Properties call for a call of "Get" or "Set" and the property's name, and then
//   reads that call's arguments from the Properties call's (so Get of a method's name runs
//   the method on the interface's and property's names, and a method called by its own name
//   with one argument reads a Set's third);
// - it sends no reply to a Set of the application's Id, nor to GetBoundedRanges (the reply's
//   type is not known to D-Bus);
// - it works out a text range's extents offset by offset, and uses a table's cell at a row
//   and column unchecked;
// - Qt's own cut of a text into words and sentences (that of every line edit of a dialog)
//   never returns for the piece at the text's end.

// The methods of an interface, with the types of their arguments in, and its properties.
struct InterfaceOffer {
    QHash<QString, QString> methods;
    QHash<QString, bool> properties; // whether each can be set
};

// An object's interfaces by their names.
using Offer = QHash<QString, InterfaceOffer>;

// The offer that the bridge's description of an object (a run of <interface> elements, as
// its introspection gives them) makes.
Offer offerOf(const QString& description);

struct Call {
    QString interface;
    QString member;
    QString signature;
    // For a call on org.freedesktop.DBus.Properties: its first two arguments, the interface
    // and the property that it names.
    QString namedInterface;
    QString namedProperty;
};

enum class Handling {
    Refuse,            // an error, and the bridge never sees the call
    RefuseUnsupported, // an error saying that the game does not do it
    Pass,              // the bridge answers (or, for a call it lets by, QtDBus does)
    CutRange,          // Text.GetRangeExtents: the range cut to the text, then the bridge
    CutInsertion,      // EditableText.InsertText: the length cut to the text inserted
    CheckCell,         // a table's call naming a row and a column that must hold a cell
    CheckCellIndex,    // a table's call naming a cell by its index among the cells
    PassAcknowledged,  // the bridge takes it and sends no reply: the guard sends it
    SetValue,          // Value.SetCurrentValue, which the guard carries out itself
    TextPiece,         // Text.GetText{At,Before,After}Offset, answered by the guard
};

// The pieces that a client may ask a text for by an AT-SPI boundary type (the start and the
// end of a word are the same word to Qt, and so on); an unknown type is a character.
enum class Boundary { Character, Word, Sentence, Line };
Boundary boundaryOf(unsigned atspiBoundary);

Handling handlingOf(const Offer& offer, const Call& call);

// The range that the bridge is given for a text of that many characters: what the client
// asked for, less the offsets outside the text, where no character has extents. The bridge
// counts an end of -1 as the end of the text, and answers a range that ends where it starts,
// or before, with no extents at all; both stay as they are.
std::pair<int, int> rangeWithin(int start, int end, int characterCount);

// How many characters of a text of that length an insertion of that length takes: the
// bridge makes room for as many as it is told.
int insertionWithin(int length, int textLength);

// Where in a text of so many characters an insertion goes: Qt extends a string with blanks
// up to a position past its end, so a position far past it costs gigabytes before the
// editor cuts it back.
int positionWithin(int position, int characterCount);

} // namespace velkaro::atspi
