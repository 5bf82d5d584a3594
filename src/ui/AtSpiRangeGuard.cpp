// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "ui/AtSpiRangeGuard.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QTimer>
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

AtSpiRangeGuard::AtSpiRangeGuard(QObject* parent)
    : QDBusVirtualObject(parent) {
    QAccessible::installActivationObserver(this);
    if (QAccessible::isActive()) {
        accessibilityActiveChanged(true);
    }
}

AtSpiRangeGuard::~AtSpiRangeGuard() {
    QAccessible::removeActivationObserver(this);
}

void AtSpiRangeGuard::accessibilityActiveChanged(bool active) {
    if (active) {
        // Qt tells of the change before its bridge is on the bus.
        QTimer::singleShot(0, this, &AtSpiRangeGuard::standInFront);
    }
}

void AtSpiRangeGuard::standInFront() {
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

QString AtSpiRangeGuard::introspect(const QString& path) const {
    return bridge.isNull() ? QString() : bridge->introspect(path);
}

bool AtSpiRangeGuard::handleMessage(const QDBusMessage& message,
                                    const QDBusConnection& connection) {
    if (bridge.isNull()) {
        return false;
    }
    const bool asksForRange = message.type() == QDBusMessage::MethodCallMessage &&
                              message.interface() == TextInterface &&
                              message.member() == RangeExtents;
    return bridge->handleMessage(asksForRange ? withRangeInText(message) : message, connection);
}

QDBusMessage AtSpiRangeGuard::withRangeInText(const QDBusMessage& message) const {
    QList<QVariant> arguments = message.arguments();
    QAccessibleInterface* const object = objectAt(message.path());
    if (arguments.size() != 3 || object == nullptr || object->textInterface() == nullptr) {
        return message; // the bridge turns it away
    }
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
