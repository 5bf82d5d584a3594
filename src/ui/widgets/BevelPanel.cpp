// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "widgets/BevelPanel.h"

#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

namespace velkaro {

// Paints a raised one-pixel bevel around a plain fill, and ends mouse presses here.
BevelPanel::BevelPanel(QColor color, QWidget* parent)
    : QWidget(parent)
    , fill(color) {
    // Matches the bevel's line width, so a layout inside leaves the edge uncovered.
    setContentsMargins(1, 1, 1, 1);
}

void BevelPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QBrush brush(fill);
    qDrawShadePanel(&painter, rect(), palette(), false, 1, &brush);
}

void BevelPanel::mousePressEvent(QMouseEvent* event) {
    // QWidget's own handler ignores a press, which would pass it to the parent.
    event->accept();
}

void BevelPanel::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}

} // namespace velkaro
