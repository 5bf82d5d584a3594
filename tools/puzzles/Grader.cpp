// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "Grader.h"

#include "LogicalSolver.h"
#include "SolutionSearch.h"

#include <stdexcept>

namespace velkaro::puzzles {

namespace {
// Assesses a puzzle in stages, each a precondition of the next: givens without a clash, then
// exactly one solution, then a solve by technique. An early return leaves the later fields at
// their defaults, so the grade stays empty. The techniques that the solver records give the list,
// and the hardest of them gives grade and score.
std::vector<Technique> techniquesUsed(const LogicalSolver& solver) {
    std::vector<Technique> used;
    for (const TechniqueRule& rule : TechniqueRules) {
        if (solver.used(rule.technique)) {
            used.push_back(rule.technique);
        }
    }
    return used;
}
} // namespace

Assessment Grader::assess(const Grid& puzzle) {
    Assessment assessment;
    assessment.givensClash = puzzle.hasClash();
    if (assessment.givensClash) {
        return assessment;
    }
    // A limit of 2 tells a unique solution from several without counting them all.
    const SolutionSearch::Outcome outcome = SolutionSearch::count(puzzle, 2);
    assessment.solutions = outcome.solutions;
    if (outcome.solutions != 1) {
        return assessment;
    }
    assessment.solution = outcome.firstSolution;
    LogicalSolver solver(puzzle);
    // Trial always gets through a puzzle with one solution; failing means a technique
    // removed a digit of the solution.
    if (!solver.solve() || !(solver.state().placedDigits() == assessment.solution)) {
        throw std::logic_error("the solver went wrong on " + puzzle.toLine());
    }
    assessment.techniques = techniquesUsed(solver);
    const std::optional<Technique> hardest = solver.hardestUsed();
    // No technique is used when the puzzle comes already full; it then counts as Beginner with
    // score 0.
    assessment.grade = hardest ? ruleOf(*hardest).grade : Grade::Beginner;
    assessment.score = hardest ? ruleOf(*hardest).weight : 0;
    return assessment;
}

} // namespace velkaro::puzzles
