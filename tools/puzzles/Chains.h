// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include "CandidateGrid.h"

namespace velkaro::puzzles {

// The techniques past the wings and the fish, each removing one candidate that leads to
// a contradiction; the later ones find all that the earlier ones find, and more. Each
// returns whether it removed one.

// A chain of one digit, from the candidate back to a cell that sees it.
bool xChain(CandidateGrid& grid);
// The same through the cells with two digits, and between digits.
bool forcingChain(CandidateGrid& grid);
// Any two chains from the candidate that end in opposite conclusions, or leave a cell or a
// unit's digit without a place.
bool contradictionChains(CandidateGrid& grid);
// The candidate placed, and every single that then follows, until the grid breaks.
bool dynamicForcingChain(CandidateGrid& grid);
// The candidate placed, and no solution left: the last resort, which always gets through
// a puzzle with one solution.
bool trial(CandidateGrid& grid);

} // namespace velkaro::puzzles
