// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "accessibility/AtSpiCallGuard.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QTimer>
#include <QXmlStreamReader>
#include <algorithm>
#include <utility>

namespace velkaro {

namespace {
// The name Qt's bridge gives its connection to the accessibility bus, and the path below
// which it answers for every accessible object.
constexpr QLatin1String BusName("a11y");
constexpr QLatin1String ObjectsPath("/org/a11y/atspi/accessible");
constexpr QLatin1String TextInterface("org.a11y.atspi.Text");
constexpr QLatin1String RangeExtents("GetRangeExtents");
constexpr QLatin1String PropertiesInterface("org.freedesktop.DBus.Properties");
// Calls that QtDBus answers itself once the bridge has passed them by unread.
constexpr QLatin1String IntrospectableInterface("org.freedesktop.DBus.Introspectable");
constexpr QLatin1String PeerInterface("org.freedesktop.DBus.Peer");

// The bridge's description of an object, a run of <interface> elements, as the interfaces,
// their methods and the types of each method's arguments.
AtSpiCallGuard::Offer offerOf(const QString& description) {
    AtSpiCallGuard::Offer offer;
    QXmlStreamReader xml(QLatin1String("<node>") + description + QLatin1String("</node>"));
    QString interface;
    QString method;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == u"method") {
            method.clear();
        }
        if (token != QXmlStreamReader::StartElement) {
            continue;
        }
        const QXmlStreamAttributes attributes = xml.attributes();
        if (xml.name() == u"interface") {
            interface = attributes.value(QLatin1String("name")).toString();
            offer[interface];
        } else if (xml.name() == u"method") {
            method = attributes.value(QLatin1String("name")).toString();
            offer[interface][method];
        } else if (xml.name() == u"arg" && !method.isEmpty() &&
                   attributes.value(QLatin1String("direction")) != u"out") {
            offer[interface][method] += attributes.value(QLatin1String("type"));
        }
    }
    return offer;
}

// The object a path names: its last part is the number Qt registered it under.
QAccessibleInterface* objectAt(const QString& path) {
    bool isNumber = false;
    const QAccessible::Id id = path.section(QLatin1Char('/'), -1).toUInt(&isNumber);
    return isNumber ? QAccessible::accessibleInterface(id) : nullptr;
}

// The range that the bridge is given for a text of that many characters: what the client
// asked for, less the offsets outside the text, where no character has extents. The bridge
// counts an end of -1 as the end of the text, and answers a range that ends where it starts,
// or before, with no extents at all; both stay as they are.
std::pair<int, int> rangeWithin(int start, int end, int characterCount) {
    const int from = std::max(start, -1);
    const int to = end == -1 ? end : std::min(end, characterCount);
    return {from, to};
}
} // namespace

AtSpiCallGuard::AtSpiCallGuard(QObject* parent)
    : QDBusVirtualObject(parent) {
    QAccessible::installActivationObserver(this);
    if (QAccessible::isActive()) {
        accessibilityActiveChanged(true);
    }
}

AtSpiCallGuard::~AtSpiCallGuard() {
    QAccessible::removeActivationObserver(this);
}

void AtSpiCallGuard::accessibilityActiveChanged(bool active) {
    if (active) {
        // Qt tells of the change before its bridge is on the bus.
        QTimer::singleShot(0, this, &AtSpiCallGuard::standInFront);
    }
}

void AtSpiCallGuard::standInFront() {
    QDBusConnection bus{QString(BusName)};
    if (!bus.isConnected() || !bridge.isNull()) {
        return;
    }
    const QString path(ObjectsPath);
    auto* const found = qobject_cast<QDBusVirtualObject*>(bus.objectRegisteredAt(path));
    if (found == nullptr || found == this) {
        return;
    }
    bus.unregisterObject(path);
    if (bus.registerVirtualObject(path, this, QDBusConnection::SubPath)) {
        bridge = found;
    } else {
        bus.registerVirtualObject(path, found, QDBusConnection::SubPath);
    }
}

QString AtSpiCallGuard::introspect(const QString& path) const {
    return bridge.isNull() ? QString() : bridge->introspect(path);
}

const AtSpiCallGuard::Offer& AtSpiCallGuard::offerAt(const QString& path) {
    const QString description = bridge->introspect(path);
    auto known = offers.constFind(description);
    if (known == offers.cend()) {
        known = offers.insert(description, offerOf(description));
    }
    return *known;
}

bool AtSpiCallGuard::takes(const QDBusMessage& message) {
    const QString interface = message.interface();
    if (interface.isEmpty() || interface == IntrospectableInterface || interface == PeerInterface) {
        return true;
    }
    const Offer& offer = offerAt(message.path());
    const QString signature = message.signature();
    if (interface == PropertiesInterface) {
        // The bridge reads an interface and a property from every call here, and a value
        // from Set; GetAll names no property.
        const bool get = message.member() == u"Get" && signature == u"ss";
        const bool set = message.member() == u"Set" && signature == u"ssv";
        return (get || set) && offer.contains(message.arguments().at(0).toString());
    }
    const auto methods = offer.constFind(interface);
    if (methods == offer.cend()) {
        return false;
    }
    // The bridge also answers a few calls that it does not describe, such as a property's
    // getter called as a method; it reads no arguments of those.
    const auto method = methods->constFind(message.member());
    return signature == (method == methods->cend() ? QString() : *method);
}

bool AtSpiCallGuard::handleMessage(const QDBusMessage& message, const QDBusConnection& connection) {
    if (bridge.isNull()) {
        return false;
    }
    if (message.type() != QDBusMessage::MethodCallMessage) {
        return bridge->handleMessage(message, connection);
    }
    if (!takes(message)) {
        connection.send(message.createErrorReply(
            QDBusError::UnknownMethod,
            QStringLiteral("No method %1.%2 taking \"%3\" at %4")
                .arg(message.interface(), message.member(), message.signature(), message.path())));
        return true;
    }
    const bool asksForRange =
        message.interface() == TextInterface && message.member() == RangeExtents;
    return bridge->handleMessage(asksForRange ? withRangeInText(message) : message, connection);
}

QDBusMessage AtSpiCallGuard::withRangeInText(const QDBusMessage& message) const {
    QAccessibleInterface* const object = objectAt(message.path());
    if (object == nullptr || object->textInterface() == nullptr) {
        return message; // the bridge turns it away
    }
    QList<QVariant> arguments = message.arguments();
    const auto [start, end] = rangeWithin(arguments[0].toInt(), arguments[1].toInt(),
                                          object->textInterface()->characterCount());
    arguments[0] = start;
    arguments[1] = end;
    // A copy of a received message shares its sender and serial, so the bridge's reply
    // still reaches the client.
    QDBusMessage narrowed = message;
    narrowed.setArguments(arguments);
    return narrowed;
}

} // namespace velkaro
