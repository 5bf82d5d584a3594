// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include "CandidateGrid.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <vector>

namespace velkaro::puzzles {

// What the pencil marks of a grid let one candidate say about another, as chains follow it.
// A literal is a candidate taken as true or as false. A true candidate makes every
// candidate that sees it false: the same digit in a peer, another digit in its own cell. A
// false candidate makes its partner true where only two are left: the other place of its
// digit in a unit, and the other digit of a cell with two.
class ImplicationGraph {
public:
    // Whether the links stay within one digit (X-chains) or also join the digits of a cell.
    enum class Links { OneDigit, AllDigits };

    static constexpr int CandidateCount = CellCount * BoardSize;
    static constexpr int LiteralCount = 2 * CandidateCount;
    using Literals = std::bitset<LiteralCount>;

    static constexpr int literal(int cell, int digit, bool value) {
        return (cell * BoardSize + digit - 1) * 2 + (value ? 1 : 0);
    }

    ImplicationGraph(const CandidateGrid& grid, Links links);

    // The literal and every literal that follows from it.
    Literals consequences(int from) const;

private:
    void link(int from, int to) { next[from].push_back(static_cast<std::uint16_t>(to)); }
    void linkSeenCandidates(const CandidateGrid& grid, int cell, int digit, Links links);
    void linkPartners(const CandidateGrid& grid, int cell, int digit, Links links);

    std::array<std::vector<std::uint16_t>, LiteralCount> next;
};

} // namespace velkaro::puzzles
