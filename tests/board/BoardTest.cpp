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
    Board board;
    board.markGiven(2, 5);
    board.setCellText(2, 5, "5");
    board.setCellText(3, 5, "3");
    board.setCellText(8, 8, "9");
    return board;
}
} // namespace

TEST(Board, StartsEmptyWithTheTopLeftCellCurrent) {
    const Board board;
    for (int col = 0; col < 9; ++col) {
        for (int row = 0; row < 9; ++row) {
            EXPECT_EQ(board.cellText(col, row), "");
            EXPECT_FALSE(board.isGiven(col, row));
        }
    }
    EXPECT_EQ(board.currentCol(), 0);
    EXPECT_EQ(board.currentRow(), 0);
}

TEST(Board, GivenFlagsAreStoredColumnByColumn) {
    struct Case {
        int col, row, index;
    };
    for (const Case c : {Case{2, 5, 23}, Case{0, 1, 1}, Case{1, 0, 9}, Case{8, 8, 80}}) {
        Board board;
        board.markGiven(c.col, c.row);
        const Position position = board.position();
        for (int i = 0; i < CellCount; ++i) {
            EXPECT_EQ(position.given[i] != 0, i == c.index) << "cell " << c.col << "," << c.row;
        }
    }
}

TEST(Board, ClearKeepsGivenCellsAndEmptiesTheRest) {
    Board board = sampleBoard();
    board.setCurrentCell(4, 7);
    board.clearPlayersDigits();
    EXPECT_EQ(board.cellText(2, 5), "5");
    EXPECT_TRUE(board.isGiven(2, 5));
    EXPECT_EQ(board.cellText(3, 5), "");
    EXPECT_EQ(board.cellText(8, 8), "");
    const Position once = board.position();
    board.clearPlayersDigits();
    EXPECT_EQ(board.position(), once);
    EXPECT_EQ(board.currentCol(), 4);
    EXPECT_EQ(board.currentRow(), 7);
}

TEST(Board, ClearAllEmptiesAndUnmarksEveryCell) {
    Board board = sampleBoard();
    board.setCurrentCell(4, 7);
    board.clearAll();
    EXPECT_EQ(board.position(), Position{});
    EXPECT_EQ(board.currentCol(), 4);
    EXPECT_EQ(board.currentRow(), 7);
}

TEST(Board, EveryWriteIsReported) {
    Board board = sampleBoard();
    std::vector<std::pair<int, int>> written;
    const Board::Subscription subscription =
        board.subscribeToCellWrites([&](int col, int row) { written.emplace_back(col, row); });
    board.setCellText(3, 5, "3"); // the same text again still repaints
    EXPECT_EQ(written, (std::vector<std::pair<int, int>>{{3, 5}}));
    written.clear();
    board.clearPlayersDigits();
    EXPECT_EQ(written.size(), 80u) << "every cell but the given one is written";
    written.clear();
    board.clearAll();
    EXPECT_EQ(written.size(), 81u);
}

TEST(Board, SetPositionReplacesTheBoardButNotTheCurrentCell) {
    Board source = sampleBoard();
    Board board;
    board.setCellText(0, 0, "7");
    board.markGiven(1, 1);
    board.setCurrentCell(6, 2);
    board.setPosition(source.position());
    EXPECT_EQ(board.position(), source.position());
    EXPECT_EQ(formatGameLine(board.position()), formatGameLine(source.position()));
    EXPECT_EQ(board.currentCol(), 6);
    EXPECT_EQ(board.currentRow(), 2);
}

TEST(Board, AGivenCellMayBeEmptyAndSelected) {
    Board board;
    board.markGiven(4, 4);
    board.setCurrentCell(4, 4);
    EXPECT_TRUE(board.isGiven(4, 4));
    EXPECT_TRUE(board.isCellEmpty(4, 4));
    EXPECT_EQ(board.currentCol(), 4);
    EXPECT_EQ(board.currentRow(), 4);
}

TEST(Board, EverySubscriberIsToldUntilItsSubscriptionEnds) {
    Board board;
    std::vector<std::string> told;
    const Board::Subscription first =
        board.subscribeToCellWrites([&](int, int) { told.emplace_back("first"); });
    std::optional<Board::Subscription> second =
        board.subscribeToCellWrites([&](int, int) { told.emplace_back("second"); });
    board.setCellText(0, 0, "1");
    EXPECT_EQ(told, (std::vector<std::string>{"first", "second"}))
        << "a second listener does not replace the first";
    told.clear();
    second.reset();
    board.setCellText(0, 0, "2");
    EXPECT_EQ(told, std::vector<std::string>{"first"});
}

TEST(Board, ASubscriptionMayOutliveItsBoard) {
    std::optional<Board> board(std::in_place);
    int told = 0;
    Board::Subscription subscription = board->subscribeToCellWrites([&](int, int) { ++told; });
    const Board copy = *board;
    board->setCellText(4, 4, "5");
    EXPECT_EQ(told, 1);
    EXPECT_EQ(copy.cellText(4, 4), "") << "the copy took the cells of its time";
    board.reset();
    subscription = Board::Subscription();
    EXPECT_EQ(told, 1);
}
