// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
// The floor of the start-up benchmark: what Qt itself costs for an empty frameless window
// of the main window's size, built with the same compiler, flags and Qt as the game.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.setFixedSize(251, 285);
    window.show();
    return QApplication::exec();
}
