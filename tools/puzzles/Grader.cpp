// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "Grader.h"

#include "LogicalSolver.h"
#include "SolutionSearch.h"

namespace velkaro::puzzles {

namespace {
constexpr Grade HardestLogicalGrade = Grade::Experience;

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
    const SolutionSearch::Outcome outcome = SolutionSearch::count(puzzle, 2);
    assessment.solutions = outcome.solutions;
    if (outcome.solutions != 1) {
        return assessment;
    }
    assessment.solution = outcome.firstSolution;
    // Each grade is tried on its own from the givens, so that the grade does not depend on
    // which easier deductions happened to be made first.
    for (int level = 0; level <= static_cast<int>(HardestLogicalGrade); ++level) {
        const auto grade = static_cast<Grade>(level);
        LogicalSolver solver(puzzle, grade);
        if (solver.solve()) {
            assessment.grade = grade;
            assessment.techniques = techniquesUsed(solver);
            return assessment;
        }
    }
    assessment.grade = Grade::Master;
    return assessment;
}

} // namespace velkaro::puzzles
