// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "widgets/FontPreload.h"

namespace velkaro {

// Fontconfig answers a font at the cost of that font alone: there is nothing to do ahead.
FontPreload::FontPreload(const QFont&) {}

FontPreload::~FontPreload() = default;

} // namespace velkaro
