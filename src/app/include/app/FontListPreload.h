// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <thread>

namespace velkaro {

// Reads the system's font configuration and font list on a thread of its own while Qt
// starts and connects to the display. It is the longest single step of a start on the free
// desktops (fontconfig parses its configuration and maps the caches of every font folder),
// and Qt would take it on the main thread at the first font, before the window can show.
// Started before the application object; wait() before the first font is asked for. Where
// fonts come from elsewhere (Windows), there is nothing to read ahead.
class FontListPreload {
public:
    FontListPreload();
    ~FontListPreload();
    FontListPreload(const FontListPreload&) = delete;
    FontListPreload& operator=(const FontListPreload&) = delete;

    // Returns once the list is read; at once when it was, or when there is none to read.
    void wait();

private:
    std::thread reader;
};

} // namespace velkaro
