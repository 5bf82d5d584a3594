#include "ui/Canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>

namespace velkaro {

Canvas::Canvas(QPainter& painter)
    : painter(painter)
    , font(painter.font()) {}

int Canvas::pointsToPixels(int points) {
    return (points * 96 + 36) / 72;
}

void Canvas::setFontSizeInPoints(int points) {
    font.setPixelSize(pointsToPixels(points));
}

void Canvas::setPen(int width, QColor color) {
    penWidth = width;
    penColor = color;
}

void Canvas::fillRect(const QRect& rect) {
    painter.fillRect(rect, brushColor);
}

void Canvas::lineTo(int x, int y) {
    QPen pen(penColor, penWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    painter.setPen(pen);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Pen coordinates name pixel centres, as the stroke must cover the pixels either side.
    painter.drawLine(QPointF(penPosition) + QPointF(0.5, 0.5), QPointF(x, y) + QPointF(0.5, 0.5));
    penPosition = QPoint(x, y);
}

void Canvas::drawSingleLineText(const QRect& rect, const QString& text) {
    if (text.isEmpty()) {
        return;
    }
    painter.setFont(font);
    painter.setPen(fontColor);
    const QString shown = QFontMetrics(font).elidedText(text, Qt::ElideRight, rect.width());
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

void Canvas::drawFocusRect(const QRect& rect) {
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    const QColor invert = Qt::white;
    auto dot = [&](int x, int y) {
        if ((x + y) % 2 == 0) {
            painter.fillRect(x, y, 1, 1, invert);
        }
    };
    for (int x = rect.left(); x <= rect.right(); ++x) {
        dot(x, rect.top());
        dot(x, rect.bottom());
    }
    for (int y = rect.top() + 1; y < rect.bottom(); ++y) {
        dot(rect.left(), y);
        dot(rect.right(), y);
    }
    painter.restore();
}

} // namespace velkaro
