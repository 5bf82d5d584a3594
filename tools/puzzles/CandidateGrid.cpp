// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "CandidateGrid.h"

#include "Units.h"

namespace velkaro::puzzles {

// Equal givens in one unit are accepted here; isBroken() reports them.
CandidateGrid::CandidateGrid(const Grid& givens) {
    marks.fill(AllDigits);
    for (int cell = 0; cell < CellCount; ++cell) {
        if (givens.at(cell) != 0) {
            place(cell, givens.at(cell));
        }
    }
}

// The cell keeps its own digit as its one mark, so it never looks like a cell with nothing left.
// Placed peers are passed over for the same reason.
void CandidateGrid::place(int cell, int digit) {
    placed.set(cell, digit);
    marks[cell] = static_cast<std::uint16_t>(bitOf(digit));
    for (const int peer : PeersOf[cell]) {
        if (!isPlaced(peer)) {
            eliminate(peer, bitOf(digit));
        }
    }
}

// True only if a mark went, so a caller can tell progress from a repeat.
bool CandidateGrid::eliminate(int cell, unsigned digits) {
    const auto before = marks[cell];
    marks[cell] = static_cast<std::uint16_t>(before & ~digits);
    return marks[cell] != before;
}

// Bit i is the i-th cell of the unit, not a cell number: open places 0 and 4 give 1 + 16 = 17.
unsigned CandidateGrid::placesInUnit(int unit, int digit) const {
    unsigned places = 0;
    for (int i = 0; i < BoardSize; ++i) {
        const int cell = Units[unit][i];
        if (!isPlaced(cell) && (marks[cell] & bitOf(digit)) != 0) {
            places |= 1u << i;
        }
    }
    return places;
}

bool CandidateGrid::isPlacedInUnit(int unit, int digit) const {
    for (const int cell : Units[unit]) {
        if (placed.at(cell) == digit) {
            return true;
        }
    }
    return false;
}

bool CandidateGrid::isBroken() const {
    for (int cell = 0; cell < CellCount; ++cell) {
        if (marks[cell] == 0) {
            return true;
        }
    }
    for (int unit = 0; unit < UnitCount; ++unit) {
        for (int digit = 1; digit <= BoardSize; ++digit) {
            // A placed digit has no open places either, so that is ruled out first.
            if (!isPlacedInUnit(unit, digit) && placesInUnit(unit, digit) == 0) {
                return true;
            }
        }
    }
    // place() checks nothing, and both loops can pass over two equal digits in a unit.
    return placed.hasClash();
}

} // namespace velkaro::puzzles
