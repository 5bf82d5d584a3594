// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "accessibility/AtSpiCallGuard.h"

#include "accessibility/TextPieces.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QTimer>
#include <QtDebug>
#include <array>

namespace velkaro {

namespace {
// The name Qt's bridge gives its connection to the accessibility bus, and the path below
// which it answers for every accessible object.
constexpr QLatin1String BusName("a11y");
constexpr QLatin1String ObjectsPath("/org/a11y/atspi/accessible");
constexpr QLatin1String PropertiesInterface("org.freedesktop.DBus.Properties");

// The object a path names: its last part is the number Qt registered it under.
QAccessibleInterface* objectAt(const QString& path) {
    // A path ending in "/17" gives the number 17. One ending in a word such as "/root" fails the
    // conversion and yields null, so callers must check the result.
    bool isNumber = false;
    const QAccessible::Id id = path.section(QLatin1Char('/'), -1).toUInt(&isNumber);
    return isNumber ? QAccessible::accessibleInterface(id) : nullptr;
}

atspi::Call callOf(const QDBusMessage& message) {
    atspi::Call call{message.interface(), message.member(), message.signature(), {}, {}};
    // Get ("ss") and Set ("ssv") on the properties interface begin with an interface name and a
    // property name, and are judged by those. The prefix test also guarantees that both arguments
    // exist. GetAll ("s") leaves the two names empty.
    if (call.interface == PropertiesInterface && call.signature.startsWith(u"ss")) {
        const QList<QVariant> arguments = message.arguments();
        call.namedInterface = arguments.at(0).toString();
        call.namedProperty = arguments.at(1).toString();
    }
    return call;
}

// Whether the table at the path has a cell, with the cell's own interface, at the row and
// column: the bridge goes through both without a look. (Qt's own tables, those of the file
// dialogs, have none off the table; the board has a cell that spans nothing there.)
bool holdsCell(const QString& path, int row, int column) {
    // Each step can come back null: no such object, an object that is no table, or no cell at that
    // place. The chain carries the null on to the final test.
    QAccessibleInterface* const object = objectAt(path);
    QAccessibleTableInterface* const table = object == nullptr ? nullptr : object->tableInterface();
    QAccessibleInterface* const cell = table == nullptr ? nullptr : table->cellAt(row, column);
    return cell != nullptr && cell->tableCellInterface() != nullptr;
}

// The same for a cell by its index, which the bridge turns into a row and a column as
// below, and answers without a look at any cell in a table of no columns.
bool holdsCellAtIndex(const QString& path, int index) {
    QAccessibleInterface* const object = objectAt(path);
    QAccessibleTableInterface* const table = object == nullptr ? nullptr : object->tableInterface();
    if (table == nullptr) {
        return false;
    }
    const int columns = table->columnCount();
    // In a table of 9 columns, index 11 is row 1, column 2. The test for no columns comes first
    // because it also keeps the division from running with zero.
    return columns <= 0 || holdsCell(path, index / columns, index % columns);
}

// Indexed by the numeric value of what atspi::boundaryOf returns, so the order here must match the
// order of that enumeration.
constexpr std::array QtBoundaries{QAccessible::CharBoundary, QAccessible::WordBoundary,
                                  QAccessible::SentenceBoundary, QAccessible::LineBoundary};

QAccessible::TextBoundaryType qtBoundaryOf(unsigned atspiBoundary) {
    return QtBoundaries.at(static_cast<std::size_t>(atspi::boundaryOf(atspiBoundary)));
}

QDBusMessage withArguments(const QDBusMessage& message, const QList<QVariant>& arguments) {
    // A copy of a received message shares its sender and serial, so the bridge's reply
    // still reaches the client.
    QDBusMessage changed = message;
    changed.setArguments(arguments);
    return changed;
}
} // namespace

AtSpiCallGuard::AtSpiCallGuard(QObject* parent)
    : QDBusVirtualObject(parent) {
    QAccessible::installActivationObserver(this);
    // The observer is told of later changes only. When accessibility is already on, the
    // notification is made by hand, or the guard would not step in.
    if (QAccessible::isActive()) {
        accessibilityActiveChanged(true);
    }
}

AtSpiCallGuard::~AtSpiCallGuard() {
    // Qt holds a plain pointer to the observer and would go on calling it after its destruction.
    QAccessible::removeActivationObserver(this);
}

void AtSpiCallGuard::accessibilityActiveChanged(bool active) {
    if (active) {
        // Qt tells of the change before its bridge is on the bus.
        QTimer::singleShot(0, this, &AtSpiCallGuard::standInFront);
    }
}

// Takes over the bridge's path on the accessibility bus: the object registered there is looked up,
// unregistered and remembered, and this one answers in its place. Calls then reach handleMessage
// here first, which decides what the bridge gets to see.
void AtSpiCallGuard::standInFront() {
    if (!bridge.isNull()) {
        return;
    }
    // Opening by name alone attaches to a connection that already exists under that name and makes
    // no new one. If there is none, isConnected is false and the bridge counts as not found.
    QDBusConnection bus{QString(BusName)};
    const QString path(ObjectsPath);
    auto* const found = bus.isConnected()
                            ? qobject_cast<QDBusVirtualObject*>(bus.objectRegisteredAt(path))
                            : nullptr;
    // The guard already holds the path. Remembering itself as the bridge would make handleMessage
    // call itself without end.
    if (found == this) {
        return;
    }
    if (found == nullptr) {
        warnOfNoBridge();
        return;
    }
    // The path must be freed first, since a second object cannot be registered on an occupied one.
    // SubPath makes the registration cover the paths of the single objects below it.
    bus.unregisterObject(path);
    if (bus.registerVirtualObject(path, this, QDBusConnection::SubPath)) {
        bridge = found;
    } else {
        // The bridge gets its path back, so that screen readers still work, though unchecked.
        bus.registerVirtualObject(path, found, QDBusConnection::SubPath);
        warnOfNoBridge();
    }
}

void AtSpiCallGuard::warnOfNoBridge() {
    if (!warned) {
        warned = true;
        qWarning("Accessibility is on, but Qt's AT-SPI bridge is not where the game looks for "
                 "it (connection \"%s\", path %s): screen readers' calls reach the bridge "
                 "unchecked",
                 BusName.data(), ObjectsPath.data());
    }
}

QString AtSpiCallGuard::introspect(const QString& path) const {
    return bridge.isNull() ? QString() : bridge->introspect(path);
}

// Parsed offers are kept by the description's text, not by path, so objects that describe
// themselves alike share one entry, and an object whose description changes gets a fitting one.
// The bridge must be present: handleMessage checks that before calling.
const atspi::Offer& AtSpiCallGuard::offerAt(const QString& path) {
    const QString description = bridge->introspect(path);
    auto known = offers.constFind(description);
    if (known == offers.cend()) {
        known = offers.insert(description, atspi::offerOf(description));
    }
    return *known;
}

bool AtSpiCallGuard::handleMessage(const QDBusMessage& message, const QDBusConnection& connection) {
    if (bridge.isNull()) {
        return false;
    }
    // Only method calls are judged; other kinds of message go to the bridge as they came.
    if (message.type() != QDBusMessage::MethodCallMessage) {
        return bridge->handleMessage(message, connection);
    }
    const atspi::Call call = callOf(message);
    const atspi::Handling handling = atspi::handlingOf(offerAt(message.path()), call);
    const QList<QVariant> arguments = message.arguments();
    // The branches read arguments by position without counting them, so handlingOf must choose
    // each handling only for signatures that carry what its branch reads: two integers for
    // CheckCell, for example, and one for CheckCellIndex.
    switch (handling) {
    case atspi::Handling::Pass:
        return bridge->handleMessage(message, connection);
    case atspi::Handling::CutRange:
        return bridge->handleMessage(withRangeInText(message), connection);
    case atspi::Handling::CutInsertion:
        return bridge->handleMessage(withInsertionInText(message), connection);
    case atspi::Handling::CheckCell:
        if (holdsCell(message.path(), arguments.at(0).toInt(), arguments.at(1).toInt())) {
            return bridge->handleMessage(message, connection);
        }
        return refuse(message, connection, QDBusError::InvalidArgs, QStringLiteral("no cell"));
    case atspi::Handling::CheckCellIndex:
        if (holdsCellAtIndex(message.path(), arguments.at(0).toInt())) {
            return bridge->handleMessage(message, connection);
        }
        return refuse(message, connection, QDBusError::InvalidArgs, QStringLiteral("no cell"));
    case atspi::Handling::PassAcknowledged:
        // The bridge's result is ignored, and the caller gets an empty reply from here, so that it
        // does not wait for one until its call times out.
        bridge->handleMessage(message, connection);
        return connection.send(message.createReply());
    case atspi::Handling::SetValue:
        return setValue(message, connection);
    case atspi::Handling::TextPiece:
        return answerTextPiece(message, connection);
    case atspi::Handling::RefuseUnsupported:
        return refuse(message, connection, QDBusError::NotSupported,
                      QStringLiteral("not supported"));
    case atspi::Handling::Refuse:
        // Leaves the switch for the refusal below, which answers with UnknownMethod.
        break;
    }
    return refuse(message, connection, QDBusError::UnknownMethod,
                  QStringLiteral("no such method or property"));
}

bool AtSpiCallGuard::refuse(const QDBusMessage& message, const QDBusConnection& connection,
                            QDBusError::ErrorType error, const QString& why) {
    qWarning() << "REFUSED" << message.interface() << message.member() << message.signature()
               << message.arguments();
    // All five places are filled by one arg call, so a "%1" inside a client's own text is not
    // substituted again. The result tells whether the error reply could be sent, not whether the
    // call was accepted.
    return connection.send(
        message.createErrorReply(error, QStringLiteral("%1.%2 taking \"%3\" at %4: %5")
                                            .arg(message.interface(), message.member(),
                                                 message.signature(), message.path(), why)));
}

bool AtSpiCallGuard::setValue(const QDBusMessage& message, const QDBusConnection& connection) {
    QAccessibleInterface* const object = objectAt(message.path());
    QAccessibleValueInterface* const value = object == nullptr ? nullptr : object->valueInterface();
    if (value == nullptr) {
        return refuse(message, connection, QDBusError::UnknownObject, QStringLiteral("no value"));
    }
    // The value goes straight to the object's value interface, without passing through the bridge,
    // and the empty reply is sent from here as well.
    value->setCurrentValue(message.arguments().at(0).toDouble());
    return connection.send(message.createReply());
}

bool AtSpiCallGuard::answerTextPiece(const QDBusMessage& message,
                                     const QDBusConnection& connection) {
    QAccessibleInterface* const object = objectAt(message.path());
    QAccessibleTextInterface* const text = object == nullptr ? nullptr : object->textInterface();
    if (text == nullptr) {
        return refuse(message, connection, QDBusError::UnknownObject, QStringLiteral("no text"));
    }
    const QList<QVariant> arguments = message.arguments();
    // The whole text is fetched and divided anew for each call, so the answer fits the text as it
    // is now. The first argument is the offset, the second the kind of boundary.
    const TextPieces pieces(text->text(0, text->characterCount()),
                            qtBoundaryOf(arguments.at(1).toUInt()));
    const int offset = arguments.at(0).toInt();
    int start = -1;
    int end = -1;
    QString piece;
    if (message.member() == u"GetTextAtOffset") {
        piece = pieces.at(offset, &start, &end);
    } else if (message.member() == u"GetTextBeforeOffset") {
        piece = pieces.before(offset, &start, &end);
    } else {
        piece = pieces.after(offset, &start, &end);
    }
    // The order is part of the protocol: the piece, then its start and end offsets.
    return connection.send(message.createReply(QList<QVariant>{piece, start, end}));
}

QDBusMessage AtSpiCallGuard::withRangeInText(const QDBusMessage& message) {
    QAccessibleInterface* const object = objectAt(message.path());
    if (object == nullptr || object->textInterface() == nullptr) {
        return message; // the bridge turns it away
    }
    // The message is const and stays as received; the changed arguments go into a copy made by
    // withArguments.
    QList<QVariant> arguments = message.arguments();
    const auto [start, end] = atspi::rangeWithin(arguments[0].toInt(), arguments[1].toInt(),
                                                 object->textInterface()->characterCount());
    arguments[0] = start;
    arguments[1] = end;
    return withArguments(message, arguments);
}

QDBusMessage AtSpiCallGuard::withInsertionInText(const QDBusMessage& message) {
    QAccessibleInterface* const object = objectAt(message.path());
    if (object == nullptr || object->textInterface() == nullptr) {
        return message; // the bridge turns it away
    }
    QList<QVariant> arguments = message.arguments();
    arguments[0] =
        atspi::positionWithin(arguments[0].toInt(), object->textInterface()->characterCount());
    // The arguments are the position, the text and its length. The position is fitted to the text
    // already in the object, the length to the text being inserted. QString counts UTF-16 units,
    // so a character outside the basic plane, such as an emoji, counts as two.
    arguments[2] = atspi::insertionWithin(arguments[2].toInt(),
                                          static_cast<int>(arguments[1].toString().size()));
    return withArguments(message, arguments);
}

} // namespace velkaro
