// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include "accessibility/AtSpiCalls.h"

#include <QAccessible>
#include <QDBusError>
#include <QDBusVirtualObject>
#include <QHash>
#include <QPointer>

namespace velkaro {

// Stands between the accessibility bus and Qt's AT-SPI bridge, which takes a client's calls
// on trust (what it does with them is written in AtSpiCalls.h): a call without its
// arguments, a method called as its object describes it, a table's call on a cell or off the
// table, or a range of billions of offsets would crash or hang the game, and a few calls
// would never be answered. The guard answers a call that the object does not offer, or that
// comes with other arguments than the object's own description says, with an error; cuts a
// text range and an insertion down to the text; refuses a table's call that names no cell;
// and answers itself the calls that the bridge would leave unanswered or misread, and the
// pieces of a text (a word, a sentence...), which it cuts as the board's own objects do.
// Everything else goes to the bridge untouched.
//
// It takes the bridge's place on the bus once accessibility has come on and the bridge is
// there; the bus forgets it when it goes.
//
// Checked against Qt 6.4.2. It relies on three things of Qt's that Qt does not promise:
// 1. the bridge's connection to the accessibility bus is named "a11y";
// 2. the bridge is a QDBusVirtualObject registered at /org/a11y/atspi/accessible with
//    QDBusConnection::SubPath, and its objects' paths end in their QAccessible::Id;
// 3. the bridge is on the bus by the event loop's next turn after Qt reports accessibility
//    active.
// Where any of them fails, the guard stands aside with one warning, and the game is as safe
// as the bridge alone. It can go once the game needs a Qt whose bridge checks each call's
// signature against its own description, bounds GetRangeExtents and InsertText by the text,
// checks a table's row and column, reads SetCurrentValue's own argument, answers every
// call it takes, and whose cut of a text into words returns at the text's end.
class AtSpiCallGuard : public QDBusVirtualObject, private QAccessible::ActivationObserver {
    Q_OBJECT

public:
    explicit AtSpiCallGuard(QObject* parent);
    ~AtSpiCallGuard() override;

    AtSpiCallGuard(const AtSpiCallGuard&) = delete;
    AtSpiCallGuard& operator=(const AtSpiCallGuard&) = delete;

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    void accessibilityActiveChanged(bool active) override;
    void standInFront();
    void warnOfNoBridge();
    const atspi::Offer& offerAt(const QString& path);
    static bool refuse(const QDBusMessage& message, const QDBusConnection& connection,
                       QDBusError::ErrorType error, const QString& why);
    static bool setValue(const QDBusMessage& message, const QDBusConnection& connection);
    static bool answerTextPiece(const QDBusMessage& message, const QDBusConnection& connection);
    static QDBusMessage withRangeInText(const QDBusMessage& message);
    static QDBusMessage withInsertionInText(const QDBusMessage& message);

    QPointer<QDBusVirtualObject> bridge;
    bool warned = false;
    // The bridge describes an object by the interfaces it has, which few combinations cover;
    // each call reads the object's description afresh, since the same path may come to name
    // another object, and finds its offer here.
    QHash<QString, atspi::Offer> offers;
};

} // namespace velkaro
