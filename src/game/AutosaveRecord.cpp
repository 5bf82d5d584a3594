// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "game/AutosaveRecord.h"

namespace velkaro {

void AutosaveRecord::holds(const Position& position) {
    looked = true;
    onDisk = position;
    leftByFailedRead.reset();
}

void AutosaveRecord::couldNotRead(const Position& boardLeft) {
    looked = true;
    leftByFailedRead = boardLeft;
}

bool AutosaveRecord::keepsUnreadGame(const Position& board) const {
    return leftByFailedRead && board == *leftByFailedRead;
}

bool AutosaveRecord::dueDuringPlay(const Position& board) const {
    if (!looked) {
        return false;
    }
    return leftByFailedRead ? !keepsUnreadGame(board) : board != onDisk;
}

bool AutosaveRecord::dueAtClose(const Position& board) const {
    return looked && !keepsUnreadGame(board);
}

} // namespace velkaro
