#include "board/Board.h"

#include <cassert>
#include <utility>

namespace velkaro {

namespace {
[[maybe_unused]] bool onBoard(int col, int row) {
    return col >= 0 && col < BoardSize && row >= 0 && row < BoardSize;
}
} // namespace

const std::string& Board::cellText(int col, int row) const {
    assert(onBoard(col, row));
    return Cells[cellIndex(col, row)];
}

void Board::setCellText(int col, int row, std::string text) {
    assert(onBoard(col, row));
    Cells[cellIndex(col, row)] = std::move(text);
    if (cellWritten) {
        cellWritten(col, row);
    }
}

bool Board::isGiven(int col, int row) const {
    assert(onBoard(col, row));
    return GivenCells[cellIndex(col, row)] != 0;
}

void Board::markGiven(int col, int row) {
    assert(onBoard(col, row));
    GivenCells[cellIndex(col, row)] = 1;
}

void Board::selectCell(int col, int row) {
    assert(onBoard(col, row));
    CurCol = static_cast<std::int8_t>(col);
    CurRow = static_cast<std::int8_t>(row);
}

void Board::ClearBoard(bool all) {
    for (int col = 0; col < BoardSize; ++col) {
        for (int row = 0; row < BoardSize; ++row) {
            if (all) {
                GivenCells[cellIndex(col, row)] = 0;
                setCellText(col, row, {});
            } else if (!isGiven(col, row)) {
                setCellText(col, row, {});
            }
        }
    }
}

Position Board::position() const {
    Position result;
    result.texts = Cells;
    for (int i = 0; i < CellCount; ++i) {
        result.given[i] = GivenCells[i] != 0 ? 1 : 0;
    }
    return result;
}

void Board::setPosition(const Position& position) {
    ClearBoard(true);
    for (int col = 0; col < BoardSize; ++col) {
        for (int row = 0; row < BoardSize; ++row) {
            const int i = cellIndex(col, row);
            if (position.given[i] != 0) {
                markGiven(col, row);
            }
            if (!position.texts[i].empty()) {
                setCellText(col, row, position.texts[i]);
            }
        }
    }
}

} // namespace velkaro
