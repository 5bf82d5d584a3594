// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "ui/BoldFace.h"

#include <QFontInfo>
#include <QFontMetricsF>

namespace velkaro {

namespace {
// Large enough that a bold stem is wider by several pixels than a regular one.
constexpr int ProbePixels = 64;

QFont probe(const QString& family, bool bold) {
    QFont font(family);
    font.setPixelSize(ProbePixels);
    font.setBold(bold);
    return font;
}

double inkWidth(const QFont& font) {
    return QFontMetricsF(font).boundingRect(QLatin1Char('H')).width();
}
} // namespace

bool BoldFace::isTrueBold(const QString& family) {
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
