// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include "Grades.h"
#include "Grid.h"

#include <optional>
#include <vector>

namespace velkaro::puzzles {

// What a puzzle is worth: whether its givens clash, how many solutions it has, and for a
// puzzle with exactly one, its score (the weight of the hardest technique it needs), its
// grade and the techniques it needs.
struct Assessment {
    bool givensClash = false;
    int solutions = 0; // 0, 1, or 2 for "more than one"
    Grid solution;
    std::optional<Grade> grade;
    Rating score = 0;
    std::vector<Technique> techniques; // cheapest first

    bool isProper() const { return !givensClash && solutions == 1; }
};

class Grader {
public:
    static Assessment assess(const Grid& puzzle);
};

} // namespace velkaro::puzzles
