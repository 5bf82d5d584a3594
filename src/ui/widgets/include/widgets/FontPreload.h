// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QThread>
#include <memory>

namespace velkaro {

// Looks a font up on a thread of its own while the window is being built, where the system's
// first lookup of such a font costs the first frame enough to be worth it, and nothing
// elsewhere. What the lookup learns stays in the font list that every thread shares; the
// thread is awaited when the preload ends.
class FontPreload {
public:
    explicit FontPreload(const QFont& font);
    ~FontPreload();
    FontPreload(const FontPreload&) = delete;
    FontPreload& operator=(const FontPreload&) = delete;

private:
    std::unique_ptr<QThread> lookup;
};

} // namespace velkaro
