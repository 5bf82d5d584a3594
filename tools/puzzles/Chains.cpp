// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "Chains.h"

#include "ImplicationGraph.h"
#include "SolutionSearch.h"
#include "Techniques.h"
#include "Units.h"

#include <functional>

namespace velkaro::puzzles {

namespace {
using Literals = ImplicationGraph::Literals;

// Removes the first candidate, in cell order, for which the test says it cannot be true.
bool eliminateFirst(CandidateGrid& grid, const std::function<bool(int, int)>& cannotBe) {
    for (int cell = 0; cell < CellCount; ++cell) {
        for (int digit = 1; digit <= BoardSize; ++digit) {
            if (grid.mayTake(cell, digit) && cannotBe(cell, digit)) {
                // The grid changes only here and the scan ends at once, so a graph built from it
                // before the scan is not consulted again once it is out of date.
                return grid.eliminate(cell, CandidateGrid::bitOf(digit));
            }
        }
    }
    return false;
}

// Every chain that starts at a candidate taken as true and ends at the same candidate
// taken as false: it starts at a cell seeing the candidate and ends at another.
bool chainBackToItself(CandidateGrid& grid, ImplicationGraph::Links links) {
    const ImplicationGraph graph(grid, links);
    // Each candidate needs one walk through the graph: its false literal among the consequences of
    // its true one means the assumption refutes itself.
    return eliminateFirst(grid, [&graph](int cell, int digit) {
        return graph.consequences(ImplicationGraph::literal(cell, digit, true))
            .test(ImplicationGraph::literal(cell, digit, false));
    });
}

bool bothWays(const Literals& reached, int cell, int digit) {
    return reached.test(ImplicationGraph::literal(cell, digit, true)) &&
           reached.test(ImplicationGraph::literal(cell, digit, false));
}

// Digits already ruled out are skipped, so a placed cell would pass with nothing tested;
// contradicts() therefore passes over placed cells before calling this.
bool allFalse(const Literals& reached, const CandidateGrid& grid, int cell) {
    for (int digit = 1; digit <= BoardSize; ++digit) {
        if (grid.mayTake(cell, digit) &&
            !reached.test(ImplicationGraph::literal(cell, digit, false))) {
            return false;
        }
    }
    return true;
}

// Gives true as well when no cell of the unit may take the digit, hence the isPlacedInUnit() test
// in front of the call.
bool noPlaceLeft(const Literals& reached, const CandidateGrid& grid, int unit, int digit) {
    for (const int cell : Units[unit]) {
        if (grid.mayTake(cell, digit) &&
            !reached.test(ImplicationGraph::literal(cell, digit, false))) {
            return false;
        }
    }
    return true;
}

// Looks for three contradictions among the reached literals: an open cell with all its candidates
// false, a candidate both true and false, and an unplaced digit with no place left in a unit.
bool contradicts(const Literals& reached, const CandidateGrid& grid) {
    for (int cell = 0; cell < CellCount; ++cell) {
        if (grid.isPlaced(cell)) {
            continue;
        }
        if (allFalse(reached, grid, cell)) {
            return true;
        }
        for (int digit = 1; digit <= BoardSize; ++digit) {
            if (bothWays(reached, cell, digit)) {
                return true;
            }
        }
    }
    for (int unit = 0; unit < UnitCount; ++unit) {
        for (int digit = 1; digit <= BoardSize; ++digit) {
            if (!grid.isPlacedInUnit(unit, digit) && noPlaceLeft(reached, grid, unit, digit)) {
                return true;
            }
        }
    }
    return false;
}

// Cheapest single first; the || stops at the first technique that makes progress, so the caller
// checks for a break between steps.
bool placeSingle(CandidateGrid& grid) {
    return applyTechnique(Technique::HiddenSingleInBox, grid) ||
           applyTechnique(Technique::HiddenSingleInLine, grid) ||
           applyTechnique(Technique::NakedSingle, grid);
}

// Takes the grid by value, so the assumed digit and all that follows from it stay in a copy.
// Running out of singles without a break proves nothing against the candidate and gives false.
bool singlesBreak(CandidateGrid grid, int cell, int digit) {
    grid.place(cell, digit);
    while (!grid.isBroken()) {
        if (!placeSingle(grid)) {
            return false;
        }
    }
    return true;
}

// Searches from the placed digits alone, without the pencil marks. A limit of 1 is enough, as one
// solution already clears the candidate.
bool leavesNoSolution(const CandidateGrid& grid, int cell, int digit) {
    Grid placed = grid.placedDigits();
    placed.set(cell, digit);
    return SolutionSearch::count(placed, 1).solutions == 0;
}
} // namespace

bool xChain(CandidateGrid& grid) {
    return chainBackToItself(grid, ImplicationGraph::Links::OneDigit);
}

bool forcingChain(CandidateGrid& grid) {
    return chainBackToItself(grid, ImplicationGraph::Links::AllDigits);
}

bool contradictionChains(CandidateGrid& grid) {
    // One graph serves the whole scan, since the assumption enters as the starting literal and not
    // as a change to the grid.
    const ImplicationGraph graph(grid, ImplicationGraph::Links::AllDigits);
    return eliminateFirst(grid, [&](int cell, int digit) {
        return contradicts(graph.consequences(ImplicationGraph::literal(cell, digit, true)), grid);
    });
}

bool dynamicForcingChain(CandidateGrid& grid) {
    return eliminateFirst(grid,
                          [&grid](int cell, int digit) { return singlesBreak(grid, cell, digit); });
}

bool trial(CandidateGrid& grid) {
    return eliminateFirst(
        grid, [&grid](int cell, int digit) { return leavesNoSolution(grid, cell, digit); });
}

} // namespace velkaro::puzzles
