// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "Collection.h"

#include "Generator.h"
#include "board/SudWriter.h"

#include <array>

namespace velkaro::puzzles {

namespace {
using Entry = Collection::Entry;
using enum Grade;

// Sizes the seed lists and the entry table alike. A longer list in Seeds fails to compile, but a
// shorter one would be padded with seed 0.
constexpr int PuzzlesPerGrade = 20;

struct GradeSeeds {
    Grade grade;
    std::array<std::uint64_t, PuzzlesPerGrade> seeds;
};

// Found by "velkaro-puzzles search 20": per grade, the first seeds counting up from 1 whose
// puzzle has that grade (seeds 1 to 1562 were searched).
constexpr std::array<GradeSeeds, GradeNames.size()> Seeds = {{
    {Beginner, {1, 2, 3, 4, 5, 7, 9, 10, 11, 12, 13, 15, 16, 18, 19, 20, 22, 23, 24, 25}},
    {Newbie,
     {8, 17, 48, 58, 60, 70, 75, 85, 97, 100, 106, 121, 129, 136, 145, 164, 181, 186, 210, 227}},
    {Normal, {120,  222,  223,  327,  419,  518,  543,  685,  764,  929,
              1033, 1099, 1138, 1199, 1204, 1360, 1427, 1511, 1522, 1562}},
    {Experience, {34,  59,  84,  88,  102, 108, 115, 134, 144, 153,
                  187, 188, 201, 203, 209, 221, 232, 235, 238, 280}},
    {Master, {6, 14, 21, 26, 27, 32, 37, 38, 44, 46, 51, 67, 69, 76, 77, 79, 82, 87, 91, 94}},
}};

// Flattens the table at compile time, grade after grade, numbering from 1 within each: index 20
// becomes Newbie number 1 with seed 8.
constexpr auto makeEntries() {
    std::array<Entry, Seeds.size() * PuzzlesPerGrade> entries{};
    std::size_t next = 0;
    for (const GradeSeeds& grade : Seeds) {
        for (int i = 0; i < PuzzlesPerGrade; ++i) {
            entries[next++] = Entry{grade.grade, i + 1, grade.seeds[i]};
        }
    }
    return entries;
}
// Lives as long as the program, so the span that entries() hands out stays valid.
constexpr auto Entries = makeEntries();

// The leading zero keeps 07 ahead of 10 in a listing by name.
std::string twoDigits(int number) {
    return (number < 10 ? "0" : "") + std::to_string(number);
}
} // namespace

std::span<const Collection::Entry> Collection::entries() {
    return Entries;
}

// Grade values count from 0, hence the + 1: Master is 4, so its third puzzle is "5 Master 03.sud".
std::string Collection::fileName(const Entry& entry) {
    return std::to_string(static_cast<int>(entry.grade) + 1) + ' ' +
           std::string(nameOf(entry.grade)) + ' ' + twoDigits(entry.number) + ".sud";
}

// Generates the puzzle anew on each call, so a change to the generator or its random sequence
// changes the shipped files and can make the grades in Seeds wrong.
std::string Collection::fileContent(const Entry& entry) {
    return formatSudFile(fileName(entry), Generator::generate(entry.seed).toPuzzlePosition());
}

} // namespace velkaro::puzzles
