// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "widgets/FontPreload.h"

#include <QFontInfo>

namespace velkaro {

// Qt for Windows answers the first font whose weight its family lacks (bold Tahoma under
// Wine, whose Tahoma has no bold face) by reading the styles of every installed family, in
// case the name is another one of a family it has: about 20 ms before the first frame, and
// more the more fonts the player has. Done on a thread of its own, it overlaps the making of
// the window, which keeps the main thread busy for longer than that.
FontPreload::FontPreload(const QFont& font)
    : lookup(QThread::create([description = font.toString()] {
        // A font of the thread's own: a copy would share the caller's, which is not
        // safe to resolve from two threads at once.
        QFont own;
        own.fromString(description);
        QFontInfo(own).styleName();
    })) {
    lookup->start(QThread::LowPriority);
}

FontPreload::~FontPreload() {
    lookup->wait();
}

} // namespace velkaro
