// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

namespace velkaro {

// A filled rectangle with a one-pixel raised edge; its children lie inside the edge. The
// edge is drawn in the classic look, whatever the widget style. A press on the panel goes
// no further than the panel.
class BevelPanel : public QWidget {
    Q_OBJECT

public:
    explicit BevelPanel(QColor color, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QColor fill;
};

} // namespace velkaro
