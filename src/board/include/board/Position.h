// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace velkaro {

inline constexpr int BoardSize = 9;
inline constexpr int CellCount = BoardSize * BoardSize;

// A cell of the board, by its row and its column from the top left corner, 0 to 8.
struct Cell {
    int row = 0;
    int col = 0;

    bool operator==(const Cell&) const = default;
};

// The cells are numbered row by row, as a .sud file writes them and as a screen reader
// counts a table's cells.
constexpr int cellIndex(Cell cell) {
    return cell.row * BoardSize + cell.col;
}

constexpr Cell cellFromIndex(int index) {
    return {index / BoardSize, index % BoardSize};
}

// Everything a .sud file carries: the cell texts and the given marks. Cell texts are byte
// strings; the empty string is an empty cell.
struct Position {
    std::array<std::string, CellCount> texts{};
    std::array<std::uint8_t, CellCount> given{};

    bool operator==(const Position&) const = default;
};

} // namespace velkaro
