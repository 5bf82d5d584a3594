// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include "board/Position.h"

#include <optional>

namespace velkaro {

// What the game knows of the autosave on disk, and so when the board is to be written to
// it. During play the board is written only when it differs from what the file holds; a
// close writes it every time. An autosave that was there at start but could not be read
// holds a game the player has not seen: neither writes it over until the board differs
// from what that failed start left. Until the start has looked at the file, nothing is
// known of it, and no save is due: it would put a board the player never saw in place of
// their game.
class AutosaveRecord {
public:
    // The file holds this board: it was read from it, or written to it. At a first start
    // the file holds nothing yet, and the empty board stands for it, as a close would
    // write that.
    void holds(const Position& position);
    // The file is there, but could not be read; the board is as the failed start left it.
    void couldNotRead(const Position& boardLeft);

    bool dueDuringPlay(const Position& board) const;
    bool dueAtClose(const Position& board) const;

private:
    bool keepsUnreadGame(const Position& board) const;

    bool looked = false;
    Position onDisk;
    std::optional<Position> leftByFailedRead;
};

} // namespace velkaro
