// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "app/FontListPreload.h"

namespace velkaro {

// Windows gives Qt its fonts without a configuration to read first.
FontListPreload::FontListPreload() = default;

FontListPreload::~FontListPreload() = default;

void FontListPreload::thenRegister(std::function<void()> handed) {
    handed();
}

void FontListPreload::wait() {}

void FontListPreload::end() {}

} // namespace velkaro
