// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "window/ScreenCentring.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <string>

using namespace velkaro;

namespace {

QPoint centredOnScreen(const QSize& size) {
    const QRect area = QGuiApplication::primaryScreen()->geometry();
    return {area.x() + (area.width() - size.width()) / 2,
            area.y() + (area.height() - size.height()) / 2};
}

std::string describe(const QPoint& point) {
    return "(" + std::to_string(point.x()) + ", " + std::to_string(point.y()) + ")";
}

// A window of its final size is placed before the system's window exists, so that the
// window is made where it belongs rather than moved there once shown; one that is resized
// before it shows is placed again for its new size.
TEST(ScreenCentring, PlacesAWindowBeforeItExistsAndAgainWhenItShowsAtAnotherSize) {
    struct Case {
        const char* name;
        QSize sizeWhenPlaced;
        QSize sizeWhenShown;
    };
    const Case cases[] = {
        {"the size it shows at", {251, 285}, {251, 285}},
        {"resized before it shows", {251, 285}, {400, 120}},
    };
    for (const Case& c : cases) {
        QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
        window.setFixedSize(c.sizeWhenPlaced);
        new ScreenCentring(&window);
        EXPECT_FALSE(window.testAttribute(Qt::WA_WState_Created)) << c.name;
        EXPECT_EQ(describe(window.pos()), describe(centredOnScreen(c.sizeWhenPlaced))) << c.name;

        window.setFixedSize(c.sizeWhenShown);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window)) << c.name;
        EXPECT_EQ(describe(window.pos()), describe(centredOnScreen(c.sizeWhenShown))) << c.name;
    }
}

} // namespace
