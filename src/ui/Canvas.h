#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>

class QFontMetrics;
class QPainter;

namespace velkaro {

// The drawing operations a cell painter works with: a brush for fills, a font chosen by
// face, size in points, colour and weight, a pen for straight lines, one-line text and the
// dotted focus rectangle. Sizes are pixels at 96 dots per inch.
class Canvas {
public:
    explicit Canvas(QPainter& painter);

    void setBrushColor(QColor color) { brushColor = color; }
    void setFontFace(const QString& face) { font.setFamily(face); }
    void setFontSizeInPoints(int points);
    void setFontBold(bool bold) { font.setBold(bold); }
    void setFontColor(QColor color) { fontColor = color; }
    void setPen(int width, QColor color);

    void fillRect(const QRect& rect);
    void moveTo(int x, int y) { penPosition = QPoint(x, y); }
    void lineTo(int x, int y);
    // One line, from the left edge, centred vertically, cut with an ellipsis when too wide.
    void drawSingleLineText(const QRect& rect, const QString& text);
    // Inverts every other pixel along the rectangle's outermost pixels.
    void drawFocusRect(const QRect& rect);

    // Pixels of a font of this many points at 96 dots per inch, rounded.
    static int pointsToPixels(int points);

private:
    // The text, or as much of it as fits with an ellipsis at its end.
    static QString fitted(const QFontMetrics& metrics, const QString& text, int width);

    QPainter& painter;
    QColor brushColor;
    QFont font;
    QColor fontColor;
    QColor penColor;
    int penWidth = 1;
    QPoint penPosition;
};

} // namespace velkaro
