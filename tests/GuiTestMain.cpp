// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "app/Application.h"

#include <gtest/gtest.h>

// The widgets are tested in this process on Qt's offscreen platform, inside the program's
// own application object, so that errors reach the same report as in the game.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    velkaro::Application app(argc, argv);
    return RUN_ALL_TESTS();
}
