/*
 * Paints a flat fill, then a one-pixel edge from the palette's Light and Dark colours.
 */
#include "ui/Panel.h"

#include <QPainter>

namespace velkaro {

Panel::Panel(QColor color, QWidget* parent)
    : Control(parent)
    , fill(color) {
    setContentsMargins(1, 1, 1, 1);
}

void Panel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor highlight = palette().color(QPalette::Light);
    const QColor shadow = palette().color(QPalette::Dark);
    const int right = width() - 1;
    const int bottom = height() - 1;
    painter.fillRect(1, 1, width() - 2, height() - 2, fill);
    // The highlight strips stop one pixel short: at width 10, right is 9, so the top strip covers
    // x 0 to 8.
    painter.fillRect(0, 0, right, 1, highlight);
    painter.fillRect(0, 0, 1, bottom, highlight);
    // The shadow also takes the top-right and bottom-left corner pixels.
    painter.fillRect(right, 0, 1, height(), shadow);
    painter.fillRect(0, bottom, width(), 1, shadow);
}

} // namespace velkaro
