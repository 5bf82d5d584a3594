// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "widgets/BoldFace.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace velkaro {

namespace {
// Large enough that a bold stem is wider by several pixels than a regular one.
constexpr int ProbePixels = 64;

// Qt's FreeType engine emboldens only fonts of fewer pixels than this.
constexpr int EmboldenedBelowPixels = 64;

QFont probe(const QString& family, bool bold) {
    QFont font(family);
    font.setPixelSize(ProbePixels);
    font.setBold(bold);
    return font;
}

// Asked of the font list, which loads no font: a family without a bold face is emboldened
// by the engine, and only one with such a face needs its strokes measured.
bool hasBoldFace(const QString& family) {
    const QStringList styles = QFontDatabase::styles(family);
    return std::any_of(styles.begin(), styles.end(), [&family](const QString& style) {
        return QFontDatabase::weight(family, style) >= QFont::DemiBold;
    });
}

double inkWidth(const QFont& font) {
    return QFontMetricsF(font).boundingRect(QLatin1Char('H')).width();
}

// Where the line's baseline starts, as the painter lays the text out in its font.
QPointF lineOrigin(QPainter& painter, const QRectF& rect, int flags, const QString& text) {
    const QRectF line = painter.boundingRect(rect, flags, text);
    return {line.left(), line.top() + QFontMetricsF(painter.font()).ascent()};
}

// The painter's scale from its coordinates to the device's pixels, or 0 when it does more
// than scale and move.
qreal deviceScale(const QPainter& painter) {
    const QTransform& device = painter.deviceTransform();
    if (device.type() > QTransform::TxScale || device.m11() != device.m22()) {
        return 0;
    }
    return device.m11();
}
} // namespace

void BoldFace::drawText(QPainter& painter, const QRectF& rect, int flags, const QString& text) {
    const QFont font = painter.font();
    const int pixels = font.pixelSize();
    // Above the engine's limit the font is taken as large as it still emboldens, and the
    // painter scales the rest.
    const int devicePixels =
        std::min(int(std::lround(pixels * deviceScale(painter))), EmboldenedBelowPixels - 1);
    // Regular text, text that the engine rasterises at its device size already, and text
    // too large to be emboldened at all is drawn as it is.
    if (!font.bold() || pixels <= 0 || pixels >= EmboldenedBelowPixels || devicePixels <= 0 ||
        devicePixels == pixels || (flags & Qt::TextWordWrap) != 0) {
        painter.drawText(rect, flags, text);
        return;
    }
    const QPointF origin = lineOrigin(painter, rect, flags, text);
    painter.save();
    // One unit is now one pixel of the font at its device size, about one device pixel.
    const qreal unit = qreal(pixels) / devicePixels;
    painter.scale(unit, unit);
    QFont deviceFont(font);
    deviceFont.setPixelSize(devicePixels);
    painter.setFont(deviceFont);
    const QRectF deviceRect(rect.topLeft() / unit, rect.size() / unit);
    const QPointF shift = origin / unit - lineOrigin(painter, deviceRect, flags, text);
    painter.drawText(deviceRect.translated(shift), flags, text);
    painter.restore();
}

bool BoldFace::isTrueBold(const QString& family) {
    if (!hasBoldFace(family)) {
        return true; // the engine emboldens the regular face
    }
    const QFont regular = probe(family, false);
    const QFont bold = probe(family, true);
    if (QFontInfo(bold).styleName() == QFontInfo(regular).styleName()) {
        return true; // no bold face at all: the engine emboldens the regular one anyway
    }
    return inkWidth(bold) > inkWidth(regular) * 1.03;
}

QFont BoldFace::drawnBold(const QFont& font) {
    if (!font.bold() || isTrueBold(font.family())) {
        return font;
    }
    QFont regular(font);
    regular.setBold(false);
    QFont emboldened(font);
    emboldened.setStyleName(QFontInfo(regular).styleName());
    return emboldened;
}

} // namespace velkaro
