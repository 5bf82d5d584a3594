// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include "CandidateGrid.h"
#include "Grades.h"

#include <optional>

namespace velkaro::puzzles {

// Solves as a player does, step by step with the allowed techniques, always the cheapest
// that makes progress.
class LogicalSolver {
public:
    explicit LogicalSolver(const Grid& puzzle, TechniqueSet allowed = allTechniques())
        : grid(puzzle)
        , allowed(allowed) {}

    // Runs until the grid is solved (true) or no allowed technique helps (false).
    bool solve();

    const CandidateGrid& state() const { return grid; }
    bool used(Technique technique) const { return usedTechniques.test(indexOf(technique)); }
    // The hardest technique that made progress, if any did.
    std::optional<Technique> hardestUsed() const;

private:
    bool step();

    CandidateGrid grid;
    TechniqueSet allowed;
    TechniqueSet usedTechniques;
};

} // namespace velkaro::puzzles
