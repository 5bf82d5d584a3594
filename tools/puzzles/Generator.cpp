// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "Generator.h"

#include "SeededRandom.h"
#include "SolutionSearch.h"

#include <array>
#include <numeric>

namespace velkaro::puzzles {

namespace {
constexpr int Centre = CellCount / 2;

bool hasOneSolution(const Grid& grid) {
    return SolutionSearch::count(grid, 2).solutions == 1;
}
} // namespace

Grid Generator::generate(std::uint64_t seed) {
    SeededRandom random(seed);
    Grid puzzle;
    SolutionSearch::fillRandomly(puzzle, random);

    // Cell k stands for itself and its mirror 80 - k; the centre is its own mirror.
    std::array<int, Centre + 1> pairs{};
    std::iota(pairs.begin(), pairs.end(), 0);
    random.shuffle(pairs);
    for (const int cell : pairs) {
        const int mirror = CellCount - 1 - cell;
        Grid fewer = puzzle;
        fewer.set(cell, 0);
        fewer.set(mirror, 0);
        if (hasOneSolution(fewer)) {
            puzzle = fewer;
        }
    }
    return puzzle;
}

} // namespace velkaro::puzzles
