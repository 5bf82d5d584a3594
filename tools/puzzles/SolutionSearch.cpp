// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "SolutionSearch.h"

#include "SeededRandom.h"
#include "Units.h"

#include <bit>
#include <span>

namespace velkaro::puzzles {

namespace {
// Solves by backtracking, either to count solutions up to a limit or to fill a grid at random.
// Masks of the digits used in each row, column and box give a cell's options, and place() and
// unplace() keep them in step with the grid. Both searches branch on the cell with the fewest
// options. The starting digits are checked on entry, and a clash among them stops either search
// before it begins.
constexpr unsigned AllDigits = 0x3fe; // bits 1 to 9
}

SolutionSearch::SolutionSearch(const Grid& start) {
    for (int cell = 0; cell < CellCount; ++cell) {
        const int digit = start.at(cell);
        if (digit == 0) {
            continue;
        }
        // Must come before place(), which marks the digit as used and would make it clash with
        // itself.
        if ((allowed(cell) & (1u << digit)) == 0) {
            valid = false;
        }
        place(cell, digit);
    }
}

void SolutionSearch::place(int cell, int digit) {
    const auto bit = static_cast<std::uint16_t>(1u << digit);
    grid.set(cell, digit);
    rowUsed[rowOf(cell)] |= bit;
    columnUsed[columnOf(cell)] |= bit;
    boxUsed[boxOf(cell)] |= bit;
}

// Clearing the bits is right only while the digit stands once in its row, column and box; the
// searches ensure this by placing allowed digits only.
void SolutionSearch::unplace(int cell, int digit) {
    const auto keep = static_cast<std::uint16_t>(~(1u << digit));
    grid.set(cell, 0);
    rowUsed[rowOf(cell)] &= keep;
    columnUsed[columnOf(cell)] &= keep;
    boxUsed[boxOf(cell)] &= keep;
}

unsigned SolutionSearch::allowed(int cell) const {
    return AllDigits & ~(rowUsed[rowOf(cell)] | columnUsed[columnOf(cell)] | boxUsed[boxOf(cell)]);
}

int SolutionSearch::mostConstrainedCell() const {
    int best = -1;
    int bestCount = BoardSize + 1;
    for (int cell = 0; cell < CellCount; ++cell) {
        if (grid.at(cell) != 0) {
            continue;
        }
        const int count = std::popcount(allowed(cell));
        if (count < bestCount) {
            best = cell;
            bestCount = count;
            // One option means no branching and none a dead end, so looking further gains little.
            if (count <= 1) {
                break;
            }
        }
    }
    return best;
}

void SolutionSearch::search(int limit, Outcome& outcome) {
    const int cell = mostConstrainedCell();
    // No open cell is left, so the grid is a solution; only the first is kept.
    if (cell < 0) {
        if (outcome.solutions++ == 0) {
            outcome.firstSolution = grid;
        }
        return;
    }
    // Takes the lowest bit and then drops it: 0x28 gives digit 3, becomes 0x20 and gives 5. The
    // limit is tested again after each branch, so the whole recursion unwinds once it is reached.
    for (unsigned options = allowed(cell); options != 0 && outcome.solutions < limit;
         options &= options - 1) {
        const int digit = std::countr_zero(options);
        place(cell, digit);
        search(limit, outcome);
        unplace(cell, digit);
    }
}

bool SolutionSearch::searchRandomly(SeededRandom& random) {
    const int cell = mostConstrainedCell();
    if (cell < 0) {
        return true;
    }
    std::array<int, BoardSize> digits{};
    int count = 0;
    for (unsigned options = allowed(cell); options != 0; options &= options - 1) {
        digits[count++] = std::countr_zero(options);
    }
    // Covers just the filled part of the array, so the unused zeros are not shuffled in.
    std::span<int> order(digits.data(), count);
    random.shuffle(order);
    for (int i = 0; i < count; ++i) {
        place(cell, digits[i]);
        if (searchRandomly(random)) {
            // Returns without unplacing, which leaves the full board in the grid for
            // fillRandomly().
            return true;
        }
        unplace(cell, digits[i]);
    }
    return false;
}

SolutionSearch::Outcome SolutionSearch::count(const Grid& grid, int limit) {
    SolutionSearch search(grid);
    Outcome outcome;
    if (search.consistent()) {
        search.search(limit, outcome);
    }
    return outcome;
}

bool SolutionSearch::fillRandomly(Grid& grid, SeededRandom& random) {
    SolutionSearch search(grid);
    if (!search.consistent() || !search.searchRandomly(random)) {
        return false;
    }
    // Written only on success, so a failed fill leaves the caller's grid as it was.
    grid = search.grid;
    return true;
}

} // namespace velkaro::puzzles
