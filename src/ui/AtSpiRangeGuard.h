// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessible>
#include <QDBusVirtualObject>
#include <QPointer>

namespace velkaro {

// Stands between the accessibility bus and Qt's AT-SPI bridge. The bridge (Qt 6.4) works
// out the extents of a text range by asking for every offset in the range in turn, so a
// client's range of billions of offsets keeps the game busy for minutes, and one that ends
// at the largest integer never ends. The guard cuts such a range down to the text it lies
// over before the bridge sees it; every other call goes to the bridge untouched.
//
// It takes the bridge's place on the bus once accessibility has come on and the bridge is
// there; the bus forgets it when it goes.
class AtSpiRangeGuard : public QDBusVirtualObject, private QAccessible::ActivationObserver {
    Q_OBJECT

public:
    explicit AtSpiRangeGuard(QObject* parent);
    ~AtSpiRangeGuard() override;

    AtSpiRangeGuard(const AtSpiRangeGuard&) = delete;
    AtSpiRangeGuard& operator=(const AtSpiRangeGuard&) = delete;

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    void accessibilityActiveChanged(bool active) override;
    void standInFront();
    QDBusMessage withRangeInText(const QDBusMessage& message) const;

    QPointer<QDBusVirtualObject> bridge;
};

} // namespace velkaro
