// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>

class QPainter;
class QRectF;
class QString;

namespace velkaro {

// Bold text that really draws heavier than regular text. Some families ship a bold face
// that is no more than the regular outlines with wider spacing (the free Tahoma of Wine
// is one); for those, the regular face is taken and the font engine emboldens it.
namespace BoldFace {

// Text in the painter's font, as QPainter::drawText draws it, except that one line of
// bold text is rasterised at its size on the device. FreeType emboldens a face by a
// share of the size the font was asked for and only then applies the painter's scale:
// at a device pixel ratio of 2 the strokes gain half of what they gain at 1, and bold
// text looks regular. The line keeps its start and its baseline. (The engine emboldens
// no font of 64 pixels or more; above that, the largest font it does is scaled up.)
void drawText(QPainter& painter, const QRectF& rect, int flags, const QString& text);

// The font as given when it is not bold or its family's bold face is a true one.
QFont drawnBold(const QFont& font);

// Whether the family's bold face draws heavier strokes than its regular face.
bool isTrueBold(const QString& family);

} // namespace BoldFace

} // namespace velkaro
