// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "SeededRandom.h"

namespace velkaro::puzzles {

std::uint64_t SeededRandom::next() {
    state += 0x9e3779b97f4a7c15ull;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

int SeededRandom::below(int bound) {
    const auto range = static_cast<std::uint64_t>(bound);
    // Rejecting the top of the range keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % range;
    std::uint64_t value = next();
    while (value >= limit) {
        value = next();
    }
    return static_cast<int>(value % range);
}

} // namespace velkaro::puzzles
