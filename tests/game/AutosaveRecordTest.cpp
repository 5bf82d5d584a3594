// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "game/AutosaveRecord.h"

#include <gtest/gtest.h>

using namespace velkaro;

namespace {

// Checks when a board is due to be written to the autosave, during play and at close. recordAfter
// brings a fresh AutosaveRecord to the state that one kind of start leaves, by calling holds,
// couldNotRead or neither. The tests then put boards to dueDuringPlay and dueAtClose, and call
// holds again to stand for a finished save. During play a board equal to the recorded one is not
// due; at close it is, unless the autosave could not be read.
Position withDigit(int index, const char* digit, bool given = false) {
    Position position;
    position.texts[index] = digit;
    position.given[index] = given ? 1 : 0;
    return position;
}

const Position Empty;
// Read and withDigit(0, "5") show the same digit and differ only in given[0], 1 against 0, so the
// comparison has to cover the marks as well as the texts.
const Position Read = withDigit(0, "5", true);
const Position Played = withDigit(40, "7");

enum class Start { NotYet, First, Read, CouldNotRead };

// NotYet matches no branch: the record comes back untold, and then even a board with digits is not
// due.
AutosaveRecord recordAfter(Start start) {
    AutosaveRecord record;
    if (start == Start::First) {
        record.holds(Empty);
    } else if (start == Start::Read) {
        record.holds(Read);
    } else if (start == Start::CouldNotRead) {
        record.couldNotRead(Empty);
    }
    return record;
}

TEST(AutosaveRecord, DuringPlayOnlyABoardThatDiffersFromTheFileIsDueAndAtCloseEveryBoard) {
    const struct {
        const char* what;
        Start start;
        Position board;
        bool duringPlay;
        bool atClose;
    } cases[] = {
        {"before the start looked, an empty board", Start::NotYet, Empty, false, false},
        {"before the start looked, a board", Start::NotYet, Played, false, false},
        {"a first start, untouched", Start::First, Empty, false, true},
        {"a first start, played", Start::First, Played, true, true},
        {"a restored game, untouched", Start::Read, Read, false, true},
        {"a restored game, cleared", Start::Read, Empty, true, true},
        {"a restored game, given mark taken away", Start::Read, withDigit(0, "5"), true, true},
        {"an unread autosave, untouched", Start::CouldNotRead, Empty, false, false},
        {"an unread autosave, played", Start::CouldNotRead, Played, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const AutosaveRecord record = recordAfter(c.start);
        EXPECT_EQ(record.dueDuringPlay(c.board), c.duringPlay);
        EXPECT_EQ(record.dueAtClose(c.board), c.atClose);
    }
}

TEST(AutosaveRecord, AWrittenBoardIsNotDueAgainDuringPlayUntilItChanges) {
    AutosaveRecord record = recordAfter(Start::Read);
    record.holds(Played);
    EXPECT_FALSE(record.dueDuringPlay(Played));
    EXPECT_TRUE(record.dueAtClose(Played));
    // Read was the recorded board until holds(Played) replaced it, so going back to it counts as a
    // change.
    EXPECT_TRUE(record.dueDuringPlay(Read));
}

// Once a save has put the player's own game in its place, the unread game is gone: the
// board that the failed start left is an ordinary board from then on.
TEST(AutosaveRecord, TheUnreadAutosaveIsKeptUntilTheBoardChangesAndIsWritten) {
    AutosaveRecord record = recordAfter(Start::CouldNotRead);
    ASSERT_TRUE(record.dueDuringPlay(Played));
    // The save failed: nothing was written, so the file still holds the unread game.
    EXPECT_FALSE(record.dueAtClose(Empty));
    record.holds(Played);
    EXPECT_TRUE(record.dueDuringPlay(Empty));
    EXPECT_TRUE(record.dueAtClose(Empty));
}

} // namespace
