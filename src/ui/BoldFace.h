// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>

namespace velkaro {

// Bold text that really draws heavier than regular text. Some families ship a bold face
// that is no more than the regular outlines with wider spacing (the free Tahoma of Wine
// is one); for those, the regular face is taken and the font engine emboldens it.
class BoldFace {
public:
    // The font as given when it is not bold or its family's bold face is a true one.
    static QFont drawnBold(const QFont& font);

    // Whether the family's bold face draws heavier strokes than its regular face.
    static bool isTrueBold(const QString& family);
};

} // namespace velkaro
