// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include "Grid.h"

#include <cstdint>

namespace velkaro::puzzles {

// A puzzle from a seed: a random full grid, then givens taken away in pairs that mirror
// through the centre, in random order, for as long as the solution stays unique. The same
// seed gives the same puzzle on every platform.
class Generator {
public:
    static Grid generate(std::uint64_t seed);
};

} // namespace velkaro::puzzles
