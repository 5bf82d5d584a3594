// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include "Grades.h"

#include <cstdint>
#include <span>
#include <string>

namespace velkaro::puzzles {

// The puzzles that ship with the game, each made from its seed by the Generator.
class Collection {
public:
    struct Entry {
        Grade grade;
        int number; // 1 and up within the grade
        std::uint64_t seed;
    };

    static std::span<const Entry> entries();
    // "3 Normal 07.sud": the grade's place in the order of difficulty, so that a listing by
    // name lists the easiest first, then the grade and the number; the header shows
    // "3 Normal 07".
    static std::string fileName(const Entry& entry);
    // The .sud file, byte for byte: a header naming the file, then the given cells.
    static std::string fileContent(const Entry& entry);
};

} // namespace velkaro::puzzles
