// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
// The text floor of the start-up benchmark, built with the same compiler, flags and Qt as
// the game: unlike the empty floor it pays for Qt's font machinery, as any program that
// shows a digit does.

#include "TextFloorWindow.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TextFloorWindow window;
    window.show();
    return QApplication::exec();
}
