// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "board/Board.h"

#include "board/SudWriter.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

using namespace velkaro;

namespace {
// A board with a given 5 in column 2, row 5, a player's 3 beside it and one in a corner.
Board sampleBoard() {
    // Cells are written as row, then column, so {5, 2} is row 5, column 2. The mark in given and
    // the digit in texts are separate: a cell can have either without the other.
    Position position;
    position.given[cellIndex({5, 2})] = 1;
    position.texts[cellIndex({5, 2})] = "5";
    position.texts[cellIndex({5, 3})] = "3";
    position.texts[cellIndex({8, 8})] = "9";
    Board board;
    board.setPosition(position);
    return board;
}

// An empty given cell at the centre.
Position givenCentre() {
    Position position;
    position.given[cellIndex({4, 4})] = 1;
    return position;
}
} // namespace

TEST(Board, StartsEmptyWithTheTopLeftCellCurrent) {
    const Board board;
    for (int col = 0; col < 9; ++col) {
        for (int row = 0; row < 9; ++row) {
            EXPECT_EQ(board.cellText({row, col}), "");
            EXPECT_FALSE(board.isGiven({row, col}));
        }
    }
    EXPECT_EQ(board.currentCell(), (Cell{0, 0}));
}

TEST(Board, ClearKeepsGivenCellsAndEmptiesTheRest) {
    Board board = sampleBoard();
    board.setCurrentCell({7, 4});
    board.clearPlayersDigits();
    EXPECT_EQ(board.cellText({5, 2}), "5");
    EXPECT_TRUE(board.isGiven({5, 2}));
    EXPECT_EQ(board.cellText({5, 3}), "");
    EXPECT_EQ(board.cellText({8, 8}), "");
    // A second clear must change nothing, so the position after the first is kept for comparison.
    const Position once = board.position();
    board.clearPlayersDigits();
    EXPECT_EQ(board.position(), once);
    EXPECT_EQ(board.currentCell(), (Cell{7, 4}));
}

TEST(Board, ClearAllEmptiesAndUnmarksEveryCell) {
    Board board = sampleBoard();
    board.setCurrentCell({7, 4});
    board.clearAll();
    // An empty Position has no given marks either, so this also proves that the 5 lost its mark.
    // The current cell is no part of a Position and is checked on its own.
    EXPECT_EQ(board.position(), Position{});
    EXPECT_EQ(board.currentCell(), (Cell{7, 4}));
}

TEST(Board, EveryWriteIsReported) {
    Board board = sampleBoard();
    std::vector<Cell> written;
    // The subscription needs a name: as an unnamed temporary it would end with this statement, and
    // no write would be recorded.
    const Board::Subscription subscription =
        board.subscribeToCellWrites([&](Cell cell) { written.push_back(cell); });
    board.setCellText({5, 3}, "3"); // the same text again still repaints
    EXPECT_EQ(written, (std::vector<Cell>{{5, 3}}));
    written.clear();
    board.clearPlayersDigits();
    // Of the 81 cells one is given, which leaves 80. Only two of those held a digit; the other 78
    // are reported although they were empty already.
    EXPECT_EQ(written.size(), 80u) << "every cell but the given one is written";
    written.clear();
    board.clearAll();
    // clearAll() writes the given cell as well, hence one more than before.
    EXPECT_EQ(written.size(), 81u);
}

TEST(Board, AReplacementOfTheWholeBoardIsToldAroundItsWrites) {
    Board board;
    std::vector<std::string> told;
    const Board::Subscription subscription = board.subscribeToCellWrites(
        [&](Cell) {
            // A run of writes is folded into one entry, so the whole replacement reads as three
            // entries however many cells it writes. A write before "begins" or after "ends" would
            // add an entry of its own and fail the comparison.
            if (told.empty() || told.back() != "writes") {
                told.emplace_back("writes");
            }
        },
        [&](Board::Replacement replacement) {
            told.emplace_back(replacement == Board::Replacement::Begins ? "begins" : "ends");
        });
    board.setPosition(sampleBoard().position());
    EXPECT_EQ(told, (std::vector<std::string>{"begins", "writes", "ends"}));
    told.clear();
    board.setCellText({0, 0}, "1");
    board.clearPlayersDigits();
    // The one cell set and the cells cleared after it form a single unbroken run, hence one entry
    // for both calls.
    EXPECT_EQ(told, (std::vector<std::string>{"writes"})) << "single writes are no replacement";
}

TEST(Board, SetPositionReplacesTheBoardButNotTheCurrentCell) {
    Board source = sampleBoard();
    Board board;
    // The board starts with things the new position lacks, a given mark at the centre and a 7 in
    // the corner. If cells were merged instead of replaced, one of them would remain.
    board.setPosition(givenCentre());
    board.setCellText({0, 0}, "7");
    board.setCurrentCell({2, 6});
    board.setPosition(source.position());
    EXPECT_EQ(board.position(), source.position());
    EXPECT_EQ(formatBoardLine(board.position()), formatBoardLine(source.position()));
    EXPECT_EQ(board.currentCell(), (Cell{2, 6}));
}

TEST(Board, AGivenCellMayBeEmptyAndSelected) {
    Board board;
    board.setPosition(givenCentre());
    board.setCurrentCell({4, 4});
    EXPECT_TRUE(board.isGiven({4, 4}));
    EXPECT_TRUE(board.isCellEmpty({4, 4}));
    EXPECT_EQ(board.currentCell(), (Cell{4, 4}));
}

// The game is the board's one writer and keeps given cells as they are; a write past it
// is a fault in the program.
TEST(BoardDeathTest, AGivenCellIsNeverWrittenOnItsOwn) {
    Board board = sampleBoard();
    // The pattern must appear in what the dying process prints, which ties the death to the check
    // on isGiven. In a build with NDEBUG the statement is simply run and no death is expected.
    EXPECT_DEBUG_DEATH(board.setCellText({5, 2}, "7"), "isGiven");
}

TEST(Board, EverySubscriberIsToldUntilItsSubscriptionEnds) {
    Board board;
    std::vector<std::string> told;
    const Board::Subscription first =
        board.subscribeToCellWrites([&](Cell) { told.emplace_back("first"); });
    // Held in an optional so that reset() can end this subscription in the middle of the test
    // while the first goes on.
    std::optional<Board::Subscription> second =
        board.subscribeToCellWrites([&](Cell) { told.emplace_back("second"); });
    board.setCellText({0, 0}, "1");
    // The comparison also fixes the order: listeners are told in the order in which they
    // subscribed.
    EXPECT_EQ(told, (std::vector<std::string>{"first", "second"}))
        << "a second listener does not replace the first";
    told.clear();
    second.reset();
    board.setCellText({0, 0}, "2");
    EXPECT_EQ(told, std::vector<std::string>{"first"});
}

TEST(Board, ASubscriptionMayOutliveItsBoard) {
    // The optional lets the board be destroyed while the subscription declared after it is still
    // alive.
    std::optional<Board> board(std::in_place);
    int told = 0;
    Board::Subscription subscription = board->subscribeToCellWrites([&](Cell) { ++told; });
    // Copied before the write, so the 5 must show up in the original only.
    const Board copy = *board;
    board->setCellText({4, 4}, "5");
    EXPECT_EQ(told, 1);
    EXPECT_EQ(copy.cellText({4, 4}), "") << "the copy took the cells of its time";
    board.reset();
    // The assignment ends the old subscription when its board no longer exists; it must neither
    // reach for that board nor call the listener again.
    subscription = Board::Subscription();
    EXPECT_EQ(told, 1);
}
