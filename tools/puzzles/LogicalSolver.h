// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include "CandidateGrid.h"
#include "Grades.h"

namespace velkaro::puzzles {

// Solves as a player does, step by step with the allowed techniques, always the cheapest
// that makes progress.
class LogicalSolver {
public:
    LogicalSolver(const Grid& puzzle, TechniqueSet allowed)
        : grid(puzzle)
        , allowed(allowed) {}
    LogicalSolver(const Grid& puzzle, Grade grade)
        : LogicalSolver(puzzle, techniquesOf(grade)) {}

    // Runs until the grid is solved (true) or no allowed technique helps (false).
    bool solve();

    const CandidateGrid& state() const { return grid; }
    bool used(Technique technique) const { return usedTechniques.test(indexOf(technique)); }

private:
    bool step();

    CandidateGrid grid;
    TechniqueSet allowed;
    TechniqueSet usedTechniques;
};

} // namespace velkaro::puzzles
