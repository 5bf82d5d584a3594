#pragma once

#include "CandidateGrid.h"
#include "Grades.h"

#include <bitset>

namespace velkaro::puzzles {

// Solves as a player does, step by step with the techniques that a grade allows, always
// the cheapest that makes progress.
class LogicalSolver {
public:
    explicit LogicalSolver(const Grid& puzzle)
        : grid(puzzle) {}

    // Runs until the grid is solved (true) or no allowed technique helps (false).
    bool solve(Grade hardestAllowed);

    const CandidateGrid& state() const { return grid; }
    bool used(Technique technique) const { return usedTechniques.test(indexOf(technique)); }

private:
    static std::size_t indexOf(Technique technique) { return static_cast<std::size_t>(technique); }
    bool step(Grade hardestAllowed);

    CandidateGrid grid;
    std::bitset<TechniqueRules.size()> usedTechniques;
};

} // namespace velkaro::puzzles
