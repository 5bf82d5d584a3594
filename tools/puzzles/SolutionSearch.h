// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include "Grid.h"

#include <array>
#include <cstdint>

namespace velkaro::puzzles {

class SeededRandom;

// Depth-first search over the digits a cell may still take, always at the cell with the
// fewest: the referee for uniqueness, independent of the logical solver that grades.
class SolutionSearch {
public:
    struct Outcome {
        int solutions = 0; // counted up to the limit asked for
        Grid firstSolution;
    };

    static Outcome count(const Grid& grid, int limit);
    // A solution of the grid, trying digits in an order drawn from random; a full grid
    // from an empty one. Returns false when the grid has no solution.
    static bool fillRandomly(Grid& grid, SeededRandom& random);

private:
    explicit SolutionSearch(const Grid& start);

    bool consistent() const { return valid; }
    void place(int cell, int digit);
    void unplace(int cell, int digit);
    unsigned allowed(int cell) const;
    // The empty cell with the fewest allowed digits, or -1 when the grid is full.
    int mostConstrainedCell() const;
    void search(int limit, Outcome& outcome);
    bool searchRandomly(SeededRandom& random);

    Grid grid;
    std::array<std::uint16_t, BoardSize> rowUsed{};
    std::array<std::uint16_t, BoardSize> columnUsed{};
    std::array<std::uint16_t, BoardSize> boxUsed{};
    bool valid = true;
};

} // namespace velkaro::puzzles
