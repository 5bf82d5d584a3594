// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessible>
#include <QDBusVirtualObject>
#include <QHash>
#include <QPointer>

namespace velkaro {

// Stands between the accessibility bus and Qt's AT-SPI bridge, which (in Qt 6.4) takes a
// client's calls on trust:
// - it reads the arguments that a method should have without looking whether they came,
//   and answers the table's calls on any object that a table has among its children, so a
//   call without its arguments, or one of the table's on a cell, crashes the game;
// - it works out the extents of a text range by asking for every offset in the range in
//   turn, so a range of billions of offsets keeps the game busy for minutes, and one that
//   ends at the largest integer never ends.
// The guard answers a call that the object does not offer, or that comes with other
// arguments than the object's own description of it says, with an error, and cuts a text
// range down to the text it lies over; everything else goes to the bridge untouched.
//
// It takes the bridge's place on the bus once accessibility has come on and the bridge is
// there; the bus forgets it when it goes.
class AtSpiCallGuard : public QDBusVirtualObject, private QAccessible::ActivationObserver {
    Q_OBJECT

public:
    // The methods of each interface an object offers, with the types of their arguments.
    using Offer = QHash<QString, QHash<QString, QString>>;

    explicit AtSpiCallGuard(QObject* parent);
    ~AtSpiCallGuard() override;

    AtSpiCallGuard(const AtSpiCallGuard&) = delete;
    AtSpiCallGuard& operator=(const AtSpiCallGuard&) = delete;

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    void accessibilityActiveChanged(bool active) override;
    void standInFront();
    const Offer& offerAt(const QString& path);
    bool takes(const QDBusMessage& message);
    QDBusMessage withRangeInText(const QDBusMessage& message) const;

    QPointer<QDBusVirtualObject> bridge;
    // The bridge describes an object by the interfaces it has, which few combinations cover.
    QHash<QString, Offer> offers;
};

} // namespace velkaro
