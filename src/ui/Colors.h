#pragma once

#include <QColor>

namespace velkaro {

// The named colours of the board and the window. The button and window colours come from
// the desktop's palette instead.
inline constexpr QRgb clCream = qRgb(255, 251, 240);
inline constexpr QRgb clMaroon = qRgb(128, 0, 0);
inline constexpr QRgb clBlack = qRgb(0, 0, 0);
inline constexpr QRgb clGray = qRgb(128, 128, 128);
inline constexpr QRgb clSilver = qRgb(192, 192, 192);

} // namespace velkaro
