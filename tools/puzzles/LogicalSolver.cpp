// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "LogicalSolver.h"

#include "Techniques.h"

namespace velkaro::puzzles {

// Applies techniques to the grid until it is solved, broken or stuck. After any progress step()
// starts over from the cheapest rule, so a harder one runs only when the allowed cheaper ones find
// nothing.
bool LogicalSolver::solve() {
    while (!grid.isSolved()) {
        if (grid.isBroken() || !step()) {
            return false;
        }
    }
    return !grid.isBroken();
}

bool LogicalSolver::step() {
    for (const TechniqueRule& rule : TechniqueRules) {
        if (allowed.test(indexOf(rule.technique)) && applyTechnique(rule.technique, grid)) {
            usedTechniques.set(indexOf(rule.technique));
            return true;
        }
    }
    return false;
}

std::optional<Technique> LogicalSolver::hardestUsed() const {
    // The rules rise in weight, so the first used one from the back is the hardest.
    for (auto rule = TechniqueRules.rbegin(); rule != TechniqueRules.rend(); ++rule) {
        if (used(rule->technique)) {
            return rule->technique;
        }
    }
    return std::nullopt;
}

} // namespace velkaro::puzzles
