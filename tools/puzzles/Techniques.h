// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include "CandidateGrid.h"
#include "Grades.h"

namespace velkaro::puzzles {

// Makes one deduction of the technique, if the grid offers one: a placement or at least
// one removed candidate. Returns whether it did.
bool applyTechnique(Technique technique, CandidateGrid& grid);

} // namespace velkaro::puzzles
