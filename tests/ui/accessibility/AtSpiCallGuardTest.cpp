// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include <QCoreApplication>
#include <QString>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {
std::vector<QString>& warnings() {
    static std::vector<QString> seen;
    return seen;
}

void record(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtWarningMsg) {
        warnings().push_back(message);
    }
}

void switchAccessibility(bool on) {
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(on);
    QCoreApplication::processEvents();
}

long bridgeWarnings() {
    return std::count_if(warnings().begin(), warnings().end(), [](const QString& message) {
        return message.contains(QStringLiteral("AT-SPI bridge"));
    });
}
} // namespace

// Offscreen, Qt's accessibility comes on with no AT-SPI bridge, as it would under a Qt whose
// bridge the guard no longer finds: the game says so once, however often it comes on.
TEST(AtSpiCallGuard, WarnsOnceWhenAccessibilityComesOnWithoutTheBridge) {
    const QtMessageHandler previous = qInstallMessageHandler(record);
    switchAccessibility(true);
    switchAccessibility(false);
    switchAccessibility(true);
    switchAccessibility(false);
    qInstallMessageHandler(previous);
    EXPECT_EQ(bridgeWarnings(), 1);
}
