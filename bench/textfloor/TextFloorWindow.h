// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>
#include <QWidget>

// The text floor: a frameless window of the main window's size with one label showing a line
// of text in the application's font. The least a Qt Widgets program that shows text needs.
class TextFloorWindow : public QWidget {
public:
    TextFloorWindow()
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
        , label(new QLabel(QStringLiteral("Japanese number wrestling for modern people."), this)) {
        setFixedSize(251, 285);
        label->move(8, 8);
    }

private:
    QLabel* label;
};
