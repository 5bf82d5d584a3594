// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "app/FontListPreload.h"

#include <fontconfig/fontconfig.h>
#include <system_error>

namespace velkaro {

FontListPreload::FontListPreload() {
    try {
        // FcInit() makes the configuration it loads the current one; Qt's own FcInit()
        // then finds it in place. Were Qt to come first, it would load its own, as it does
        // without this thread, and nothing is lost.
        reader = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to be had: Qt reads the list itself, as it always could.
    }
}

FontListPreload::~FontListPreload() {
    wait();
}

void FontListPreload::wait() {
    if (reader.joinable()) {
        reader.join();
    }
}

} // namespace velkaro
