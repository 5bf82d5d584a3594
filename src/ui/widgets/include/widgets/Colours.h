// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>

// The fixed colours of the board and the window. The button and window colours come from
// the desktop's palette instead.
namespace velkaro::colours {

inline constexpr QRgb cream = qRgb(255, 251, 240);
inline constexpr QRgb maroon = qRgb(128, 0, 0);
inline constexpr QRgb black = qRgb(0, 0, 0);
inline constexpr QRgb gray = qRgb(128, 128, 128);
inline constexpr QRgb silver = qRgb(192, 192, 192);

} // namespace velkaro::colours
