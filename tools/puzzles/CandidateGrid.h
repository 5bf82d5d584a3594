// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include "Grid.h"

#include <array>
#include <cstdint>

namespace velkaro::puzzles {

// What a player with pencil marks knows: the placed digits and, for every other cell,
// the digits it may still take. Digits are bits 1 to 9 of a mask.
class CandidateGrid {
public:
    static constexpr unsigned AllDigits = 0x3fe;
    static constexpr unsigned bitOf(int digit) { return 1u << digit; }

    explicit CandidateGrid(const Grid& givens);

    unsigned candidates(int cell) const { return marks[cell]; }
    bool isPlaced(int cell) const { return placed.at(cell) != 0; }
    // Whether the cell is open and may still take the digit.
    bool mayTake(int cell, int digit) const {
        return !isPlaced(cell) && (marks[cell] & bitOf(digit)) != 0;
    }
    void place(int cell, int digit);
    // Returns whether any of the digits was still a candidate of the cell.
    bool eliminate(int cell, unsigned digits);

    // The cells of a unit (as positions 0 to 8 within it) where the digit may still go.
    unsigned placesInUnit(int unit, int digit) const;
    bool isPlacedInUnit(int unit, int digit) const;

    bool isSolved() const { return placed.filledCount() == CellCount; }
    // A cell without a candidate, or a digit without a place in some unit.
    bool isBroken() const;
    const Grid& placedDigits() const { return placed; }

private:
    std::array<std::uint16_t, CellCount> marks{};
    Grid placed;
};

} // namespace velkaro::puzzles
