#pragma once

#include "board/Position.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace velkaro {

// The one board of a game in progress: cell texts, the given flags and the current cell.
// Whoever shows the board subscribes to cell writes so that it can repaint the cell and
// refresh an editor that is open on it.
class Board {
public:
    using CellWritten = std::function<void(int col, int row)>;

    const std::string& cellText(int col, int row) const;
    void setCellText(int col, int row, std::string text);
    bool isGiven(int col, int row) const;
    void markGiven(int col, int row);
    bool isCellEmpty(int col, int row) const { return cellText(col, row).empty(); }

    int curCol() const { return CurCol; }
    int curRow() const { return CurRow; }
    void selectCell(int col, int row);

    // With all set, every cell is emptied and unmarked; otherwise given cells are kept.
    void ClearBoard(bool all);

    Position position() const;
    // Replaces the whole board, as a load does; the current cell stays where it is.
    void setPosition(const Position& position);

    void onCellWritten(CellWritten listener) { cellWritten = std::move(listener); }

private:
    std::array<std::string, CellCount> Cells{};
    std::array<std::uint8_t, CellCount> GivenCells{};
    std::int8_t CurCol = 0;
    std::int8_t CurRow = 0;
    CellWritten cellWritten;
};

} // namespace velkaro
