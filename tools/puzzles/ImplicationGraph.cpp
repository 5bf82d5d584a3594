// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "ImplicationGraph.h"

#include "Units.h"

#include <bit>

namespace velkaro::puzzles {

namespace {
// Builds the links between candidate literals once from a grid, then follows them on request. The
// constructor gives each open candidate its outgoing links, from its true literal to the
// candidates it rules out and from its false literal to those it forces. The graph keeps no
// reference to the grid, so it must be built again after an elimination. Units are numbered rows
// first, then columns, then boxes.
constexpr std::array<int, 3> unitsOf(int cell) {
    return {rowOf(cell), BoardSize + columnOf(cell), 2 * BoardSize + boxOf(cell)};
}
} // namespace

ImplicationGraph::ImplicationGraph(const CandidateGrid& grid, Links links) {
    for (int cell = 0; cell < CellCount; ++cell) {
        for (int digit = 1; digit <= BoardSize; ++digit) {
            if (grid.mayTake(cell, digit)) {
                linkSeenCandidates(grid, cell, digit, links);
                linkPartners(grid, cell, digit, links);
            }
        }
    }
}

void ImplicationGraph::linkSeenCandidates(const CandidateGrid& grid, int cell, int digit,
                                          Links links) {
    const int from = literal(cell, digit, true);
    for (const int peer : PeersOf[cell]) {
        if (grid.mayTake(peer, digit)) {
            link(from, literal(peer, digit, false));
        }
    }
    if (links == Links::AllDigits) {
        for (int other = 1; other <= BoardSize; ++other) {
            if (other != digit && grid.mayTake(cell, other)) {
                link(from, literal(cell, other, false));
            }
        }
    }
}

void ImplicationGraph::linkPartners(const CandidateGrid& grid, int cell, int digit, Links links) {
    const int from = literal(cell, digit, false);
    for (const int unit : unitsOf(cell)) {
        const unsigned places = grid.placesInUnit(unit, digit);
        // With exactly two places, one is this cell and the other must take the digit if this one
        // does not.
        if (std::popcount(places) != 2) {
            continue;
        }
        for (int i = 0; i < BoardSize; ++i) {
            const int partner = Units[unit][i];
            if ((places & (1u << i)) != 0 && partner != cell) {
                // A partner sharing both a line and a box is linked twice, which consequences()
                // absorbs by visiting a literal once.
                link(from, literal(partner, digit, true));
            }
        }
    }
    const unsigned digits = grid.candidates(cell);
    if (links == Links::AllDigits && std::popcount(digits) == 2) {
        // Clearing the own digit leaves one bit: for candidates 3 and 7 the mask 0x88 less digit 3
        // is 0x80, whose trailing zeros give 7.
        link(from, literal(cell, std::countr_zero(digits & ~CandidateGrid::bitOf(digit)), true));
    }
}

ImplicationGraph::Literals ImplicationGraph::consequences(int from) const {
    Literals reached;
    std::vector<std::uint16_t> waiting{static_cast<std::uint16_t>(from)};
    // Literals are marked when queued, not when taken out, so each waits at most once and loops in
    // the graph come to an end.
    reached.set(from);
    while (!waiting.empty()) {
        const int at = waiting.back();
        waiting.pop_back();
        for (const std::uint16_t to : next[at]) {
            if (!reached.test(to)) {
                reached.set(to);
                waiting.push_back(to);
            }
        }
    }
    return reached;
}

} // namespace velkaro::puzzles
