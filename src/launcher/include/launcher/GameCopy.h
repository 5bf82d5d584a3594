// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace velkaro::launcher {

// The copy of the installed game in the player's folder, which is the current folder. It
// keeps the installed game's time of change, by which a later start knows it current.
class GameCopy {
public:
    // Copies the installed game into the folder. The new copy takes the old one's place in
    // one rename, so that a game still running from the old copy, or a second launcher at
    // the same moment, never sees half a file. When no copy can be made (the home is full,
    // a quota is reached), the copy already there is started: an older game beats none.
    static void refresh(const std::string& installed, const std::string& folder);

    // A regular file (not a link) that may be run: what a copy of the game is.
    static bool isThere();
};

} // namespace velkaro::launcher
