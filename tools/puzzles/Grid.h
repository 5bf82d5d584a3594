// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include "board/Position.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace velkaro::puzzles {

// A board of digits only, row by row from the top left; 0 is an empty cell. This is the
// order of a .sud board line, which keeps conversions and printed grids easy to compare.
class Grid {
public:
    Grid() = default;
    // 81 characters, "1" to "9" for a digit and anything else for an empty cell.
    static Grid fromLine(std::string_view line);
    // The digits of the given cells; a player's entries are not part of a puzzle.
    static Grid fromGivenCells(const Position& position);

    int at(int cell) const { return digits[cell]; }
    void set(int cell, int digit) { digits[cell] = static_cast<std::uint8_t>(digit); }
    int filledCount() const;
    // Two equal digits in one row, column or box.
    bool hasClash() const;

    std::string toLine() const;
    // Every filled cell becomes a given cell, every other one an empty cell.
    Position toPuzzlePosition() const;

    bool operator==(const Grid&) const = default;

private:
    std::array<std::uint8_t, CellCount> digits{};
};

} // namespace velkaro::puzzles
