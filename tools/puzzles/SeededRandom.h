// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <utility>

namespace velkaro::puzzles {

// SplitMix64 with its own mapping to a range: the standard library's distributions differ
// from one implementation to the next, and the shipped puzzles must come out the same on
// every compiler.
class SeededRandom {
public:
    explicit SeededRandom(std::uint64_t seed)
        : state(seed) {}

    std::uint64_t next();
    // Uniform in [0, bound), bound > 0.
    int below(int bound);

    template <class Container> void shuffle(Container& items) {
        for (int i = static_cast<int>(items.size()) - 1; i > 0; --i) {
            const int j = below(i + 1);
            if (i != j) {
                std::swap(items[i], items[j]);
            }
        }
    }

private:
    std::uint64_t state;
};

} // namespace velkaro::puzzles
