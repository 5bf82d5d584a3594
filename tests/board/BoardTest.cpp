#include "board/Board.h"

#include "board/SudWriter.h"

#include <gtest/gtest.h>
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
    EXPECT_EQ(board.curCol(), 0);
    EXPECT_EQ(board.curRow(), 0);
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
    board.selectCell(4, 7);
    board.ClearBoard(false);
    EXPECT_EQ(board.cellText(2, 5), "5");
    EXPECT_TRUE(board.isGiven(2, 5));
    EXPECT_EQ(board.cellText(3, 5), "");
    EXPECT_EQ(board.cellText(8, 8), "");
    const Position once = board.position();
    board.ClearBoard(false);
    EXPECT_EQ(board.position(), once);
    EXPECT_EQ(board.curCol(), 4);
    EXPECT_EQ(board.curRow(), 7);
}

TEST(Board, ClearAllEmptiesAndUnmarksEveryCell) {
    Board board = sampleBoard();
    board.selectCell(4, 7);
    board.ClearBoard(true);
    EXPECT_EQ(board.position(), Position{});
    EXPECT_EQ(board.curCol(), 4);
    EXPECT_EQ(board.curRow(), 7);
}

TEST(Board, EveryWriteIsReported) {
    Board board = sampleBoard();
    std::vector<std::pair<int, int>> written;
    board.onCellWritten([&](int col, int row) { written.emplace_back(col, row); });
    board.setCellText(3, 5, "3"); // the same text again still repaints
    EXPECT_EQ(written, (std::vector<std::pair<int, int>>{{3, 5}}));
    written.clear();
    board.ClearBoard(false);
    EXPECT_EQ(written.size(), 80u) << "every cell but the given one is written";
    written.clear();
    board.ClearBoard(true);
    EXPECT_EQ(written.size(), 81u);
}

TEST(Board, SetPositionReplacesTheBoardButNotTheCurrentCell) {
    Board source = sampleBoard();
    Board board;
    board.setCellText(0, 0, "7");
    board.markGiven(1, 1);
    board.selectCell(6, 2);
    board.setPosition(source.position());
    EXPECT_EQ(board.position(), source.position());
    EXPECT_EQ(formatGameLine(board.position()), formatGameLine(source.position()));
    EXPECT_EQ(board.curCol(), 6);
    EXPECT_EQ(board.curRow(), 2);
}

TEST(Board, AGivenCellMayBeEmptyAndSelected) {
    Board board;
    board.markGiven(4, 4);
    board.selectCell(4, 4);
    EXPECT_TRUE(board.isGiven(4, 4));
    EXPECT_TRUE(board.isCellEmpty(4, 4));
    EXPECT_EQ(board.curCol(), 4);
    EXPECT_EQ(board.curRow(), 4);
}
