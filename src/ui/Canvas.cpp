#include "ui/Canvas.h"

#include "ui/BoldFace.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <cmath>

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
    const QPoint from = penPosition;
    penPosition = QPoint(x, y);
    // The stroke is centred on the pixels it names and its ends are square. Level and
    // upright strokes, the only ones a board has, are filled as rectangles: that gives the
    // same pixels as the pen, many times faster.
    const int half = penWidth / 2;
    if (from.x() == x || from.y() == y) {
        const QRect stroke = QRect(from, penPosition).normalized();
        painter.fillRect(stroke.adjusted(-half, -half, penWidth - half - 1, penWidth - half - 1),
                         penColor);
        return;
    }
    painter.setPen(QPen(penColor, penWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.drawLine(QPointF(from) + QPointF(0.5, 0.5), QPointF(penPosition) + QPointF(0.5, 0.5));
}

QString Canvas::fitted(const QFontMetrics& metrics, const QString& text, int width) {
    const QString elided = metrics.elidedText(text, Qt::ElideRight, width);
    if (metrics.horizontalAdvance(elided) <= width) {
        return elided;
    }
    // Qt leaves a single character whole however wide it is; it then gives way to the
    // ellipsis alone, as any longer text that cannot keep one character does.
    const QString ellipsis(QChar(0x2026));
    return metrics.horizontalAdvance(ellipsis) <= width ? ellipsis : elided;
}

void Canvas::drawSingleLineText(const QRect& rect, const QString& text) {
    if (text.isEmpty()) {
        return;
    }
    const QFont shownFont = BoldFace::drawnBold(font);
    painter.setFont(shownFont);
    painter.setPen(fontColor);
    const QString shown = fitted(QFontMetrics(shownFont), text, rect.width());
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

void Canvas::drawFocusRect(const QRect& rect) {
    // Dotted in screen pixels at any scale, along the pixels that the cell's fill covers:
    // a pen of one logical pixel would smear the dots and shift an edge onto the grid line.
    const qreal ratio = painter.device()->devicePixelRatioF();
    const auto onScreen = [ratio](int logical) { return int(std::lround(logical * ratio)); };
    const QRect screenRect(QPoint(onScreen(rect.left()), onScreen(rect.top())),
                           QPoint(onScreen(rect.right() + 1) - 1, onScreen(rect.bottom() + 1) - 1));
    painter.save();
    painter.scale(1 / ratio, 1 / ratio);
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const auto dot = [this](int x, int y) {
        if ((x + y) % 2 == 0) {
            painter.fillRect(QRect(x, y, 1, 1), Qt::white);
        }
    };
    for (int x = screenRect.left(); x <= screenRect.right(); ++x) {
        dot(x, screenRect.top());
        dot(x, screenRect.bottom());
    }
    for (int y = screenRect.top() + 1; y < screenRect.bottom(); ++y) {
        dot(screenRect.left(), y);
        dot(screenRect.right(), y);
    }
    painter.restore();
}

} // namespace velkaro
