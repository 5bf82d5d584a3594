// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "accessibility/AtSpiCalls.h"

#include <QXmlStreamReader>
#include <algorithm>
#include <array>
#include <string_view>

namespace velkaro::atspi {

namespace {
constexpr QLatin1String PropertiesInterface("org.freedesktop.DBus.Properties");
// Calls that QtDBus answers itself once the bridge has passed them by unread.
constexpr QLatin1String IntrospectableInterface("org.freedesktop.DBus.Introspectable");
constexpr QLatin1String PeerInterface("org.freedesktop.DBus.Peer");
constexpr QLatin1String ApplicationInterface("org.a11y.atspi.Application");

struct Special {
    std::string_view interface;
    std::string_view member;
    Handling handling;
};

// The offered methods that the bridge cannot be left alone with.
constexpr std::array Specials{
    Special{"org.a11y.atspi.Text", "GetRangeExtents", Handling::CutRange},
    // Its reply is of a type that the bridge never makes known to D-Bus, so none is sent.
    Special{"org.a11y.atspi.Text", "GetBoundedRanges", Handling::RefuseUnsupported},
    Special{"org.a11y.atspi.EditableText", "InsertText", Handling::CutInsertion},
    // The bridge reads the value where a Properties.Set carries it, the third argument.
    Special{"org.a11y.atspi.Value", "SetCurrentValue", Handling::SetValue},
    Special{"org.a11y.atspi.Text", "GetTextAtOffset", Handling::TextPiece},
    Special{"org.a11y.atspi.Text", "GetTextBeforeOffset", Handling::TextPiece},
    Special{"org.a11y.atspi.Text", "GetTextAfterOffset", Handling::TextPiece},
    Special{"org.a11y.atspi.Table", "GetRowExtentAt", Handling::CheckCell},
    Special{"org.a11y.atspi.Table", "GetColumnExtentAt", Handling::CheckCell},
    Special{"org.a11y.atspi.Table", "IsSelected", Handling::CheckCell},
    Special{"org.a11y.atspi.Table", "GetRowColumnExtentsAtIndex", Handling::CheckCellIndex},
};

// AT-SPI's boundary types in their order: a character, the start and the end of a word, of
// a sentence, of a line.
constexpr std::array Boundaries{Boundary::Character, Boundary::Word,     Boundary::Word,
                                Boundary::Sentence,  Boundary::Sentence, Boundary::Line,
                                Boundary::Line};

bool is(const QString& name, std::string_view wanted) {
    return name == QLatin1String(wanted.data(), static_cast<qsizetype>(wanted.size()));
}

Handling handlingOfOffered(const Call& call) {
    const auto special = std::find_if(Specials.begin(), Specials.end(), [&](const Special& s) {
        return is(call.interface, s.interface) && is(call.member, s.member);
    });
    return special == Specials.end() ? Handling::Pass : special->handling;
}

// The bridge answers Get of a property as a call of its getter, "Get" and the name; the
// getter must read nothing, since what it would read are the Get's own arguments.
bool readsNothing(const InterfaceOffer& offer, const QString& getter) {
    const auto method = offer.methods.constFind(getter);
    return method == offer.methods.cend() || method->isEmpty();
}

Handling handlingOfProperties(const Offer& offer, const Call& call) {
    if (call.member == u"GetAll") {
        // The bridge takes it for a Get and reads past its one argument. Answering it here
        // would mean writing the bridge's getters again, and the application's number, which
        // the bridge keeps to itself, cannot be read.
        return Handling::RefuseUnsupported;
    }
    const auto interface = offer.constFind(call.namedInterface);
    if (interface == offer.cend()) {
        return Handling::Refuse;
    }
    const auto property = interface->properties.constFind(call.namedProperty);
    if (property == interface->properties.cend()) {
        return Handling::Refuse;
    }
    if (call.member == u"Get" && call.signature == u"ss") {
        return readsNothing(*interface, QLatin1String("Get") + call.namedProperty)
                   ? Handling::Pass
                   : Handling::Refuse;
    }
    if (call.member == u"Set" && call.signature == u"ssv" && *property) {
        // The bridge keeps the application's number and tells nobody it did.
        return call.namedInterface == ApplicationInterface && call.namedProperty == u"Id"
                   ? Handling::PassAcknowledged
                   : Handling::Pass;
    }
    return Handling::Refuse;
}
} // namespace

Offer offerOf(const QString& description) {
    Offer offer;
    QXmlStreamReader xml(QLatin1String("<node>") + description + QLatin1String("</node>"));
    InterfaceOffer* interface = nullptr;
    QString* arguments = nullptr;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == u"method") {
            arguments = nullptr;
        }
        if (token != QXmlStreamReader::StartElement) {
            continue;
        }
        const QXmlStreamAttributes attributes = xml.attributes();
        const QString name = attributes.value(QLatin1String("name")).toString();
        if (xml.name() == u"interface") {
            interface = &offer[name];
        } else if (interface != nullptr && xml.name() == u"method") {
            arguments = &interface->methods[name];
        } else if (interface != nullptr && xml.name() == u"property") {
            interface->properties[name] =
                attributes.value(QLatin1String("access")).contains(u"write");
        } else if (arguments != nullptr && xml.name() == u"arg" &&
                   attributes.value(QLatin1String("direction")) != u"out") {
            *arguments += attributes.value(QLatin1String("type"));
        }
    }
    return offer;
}

Handling handlingOf(const Offer& offer, const Call& call) {
    if (call.interface.isEmpty() || call.interface == IntrospectableInterface ||
        call.interface == PeerInterface) {
        return Handling::Pass;
    }
    if (call.interface == PropertiesInterface) {
        return handlingOfProperties(offer, call);
    }
    const auto interface = offer.constFind(call.interface);
    if (interface == offer.cend()) {
        return Handling::Refuse;
    }
    const auto method = interface->methods.constFind(call.member);
    if (method != interface->methods.cend()) {
        return call.signature == *method ? handlingOfOffered(call) : Handling::Refuse;
    }
    // The bridge also answers a few calls that it does not describe, such as a property's
    // getter called as a method, and reads no arguments of those; but a property's setter
    // reads its value where a Properties.Set carries it.
    const bool setter =
        call.member.startsWith(u"Set") && interface->properties.contains(call.member.mid(3));
    return call.signature.isEmpty() && !setter ? Handling::Pass : Handling::Refuse;
}

Boundary boundaryOf(unsigned atspiBoundary) {
    return atspiBoundary < Boundaries.size() ? Boundaries.at(atspiBoundary) : Boundary::Character;
}

std::pair<int, int> rangeWithin(int start, int end, int characterCount) {
    const int from = std::max(start, -1);
    const int to = end == -1 ? end : std::min(end, characterCount);
    return {from, to};
}

int insertionWithin(int length, int textLength) {
    return std::clamp(length, 0, textLength);
}

int positionWithin(int position, int characterCount) {
    return std::clamp(position, 0, std::max(characterCount, 0));
}

} // namespace velkaro::atspi
