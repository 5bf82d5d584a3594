#include "LogicalSolver.h"

#include "Techniques.h"

namespace velkaro::puzzles {

bool LogicalSolver::solve(Grade hardestAllowed) {
    while (!grid.isSolved()) {
        if (grid.isBroken() || !step(hardestAllowed)) {
            return false;
        }
    }
    return !grid.isBroken();
}

bool LogicalSolver::step(Grade hardestAllowed) {
    for (const TechniqueRule& rule : TechniqueRules) {
        if (rule.grade <= hardestAllowed && applyTechnique(rule.technique, grid)) {
            usedTechniques.set(indexOf(rule.technique));
            return true;
        }
    }
    return false;
}

} // namespace velkaro::puzzles
