// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QLineEdit>

namespace velkaro {

// The edit box a grid lays over its current cell. It takes text only from typed keys, which
// the application key filter has already judged: no context menu, no paste, no drag and drop and no
// input method, so a cell never receives more than the one character a key gives.
class CellEditor : public QLineEdit {
    Q_OBJECT

public:
    explicit CellEditor(QWidget* parent);

signals:
    // Keys the board acts on although the editor has the focus.
    void boardKey(QKeyEvent* event);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

} // namespace velkaro
