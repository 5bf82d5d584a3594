// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
// Makes, grades and writes the puzzles that ship with the game.
#include "Collection.h"
#include "Generator.h"
#include "Grader.h"
#include "files/FileError.h"
#include "files/SudFile.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <exception>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

using namespace velkaro;
using namespace velkaro::puzzles;

namespace {

// Command line tool that writes the shipped collection, searches for seeds by grade, and shows or
// grades single puzzles. main passes the arguments to run, which picks the command from the first
// word; results go to standard output. Errors travel as exceptions up to main, which prints them
// and returns 1, while an unknown command or a missing argument prints the usage and returns 2.
// Only search works with threads, through gradesOf, and they have all finished before each batch
// is counted.
constexpr std::string_view Usage =
    "usage: velkaro-puzzles write FOLDER    write the shipped collection into FOLDER\n"
    "       velkaro-puzzles search COUNT [FIRST [LAST]]\n"
    "                                       find COUNT seeds of each grade among the seeds\n"
    "                                       FIRST (1) to LAST (FIRST + 99999), on up to six\n"
    "                                       threads\n"
    "       velkaro-puzzles show SEED...    print the puzzle of each seed, its grade and score\n"
    "       velkaro-puzzles grade FILE...   print the grade and score of .sud files\n";

// Accepts decimal digits only. A sign, a leading space or an empty text fails in from_chars, as
// does a value beyond 64 bits.
std::uint64_t parseNumber(std::string_view text) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so without the comparison of end a
    // text such as 12a would pass as 12.
    if (error != std::errc() || end != text.data() + text.size()) {
        throw std::invalid_argument("not a number: " + std::string(text));
    }
    return value;
}

// The cases without a single solution return first, because the grade is dereferenced below and is
// expected only for a puzzle with exactly one.
std::string describe(const Assessment& assessment) {
    if (assessment.givensClash) {
        return "the givens clash";
    }
    if (assessment.solutions == 0) {
        return "no solution";
    }
    if (assessment.solutions > 1) {
        return "more than one solution";
    }
    std::string text =
        std::string(nameOf(*assessment.grade)) + ", score " + formatRating(assessment.score);
    for (std::size_t i = 0; i < assessment.techniques.size(); ++i) {
        // The first technique follows a colon and the others a comma; with no techniques the text
        // ends after the score.
        text += (i == 0 ? ": " : ", ") + std::string(nameOf(assessment.techniques[i]));
    }
    return text;
}

void printGrid(const Grid& grid) {
    const std::string line = grid.toLine();
    for (int row = 0; row < BoardSize; ++row) {
        std::string text;
        for (int col = 0; col < BoardSize; ++col) {
            // The line holds the cells row by row, with 0 for an empty one, which is printed as a
            // dot.
            const char digit = line[row * BoardSize + col];
            text += digit == '0' ? '.' : digit;
            // Bars follow columns 2 and 5 only; the test for 8 keeps one from closing the row.
            text += col % 3 == 2 && col < 8 ? " | " : " ";
        }
        std::cout << "  " << text << '\n';
        if (row % 3 == 2 && row < 8) {
            std::cout << "  ------+-------+------\n";
        }
    }
}

void writeCollection(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    for (const Collection::Entry& entry : Collection::entries()) {
        const std::filesystem::path file = folder / Collection::fileName(entry);
        // Binary mode writes the line ends exactly as the content has them on every platform, and
        // an existing file is replaced.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << Collection::fileContent(entry);
        // Closing flushes the buffer, so a write that fails only then still shows in the check
        // below. That check also catches a file that could not be opened.
        out.close();
        if (!out) {
            throw std::runtime_error("cannot write " + file.string());
        }
    }
    std::cout << "wrote " << Collection::entries().size() << " puzzles into " << folder.string()
              << '\n';
}

// The grades of the seeds first to last, graded on up to six threads: the machine is
// shared, and the search must not take all of it.
std::vector<Grade> gradesOf(std::uint64_t first, std::uint64_t last) {
    // hardware_concurrency may return 0 when the number is unknown; the clamp turns that into one
    // thread.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 6u);
    // Both ends count, so seeds 1 to 600 give 600 grades. The caller must make sure that last is
    // not below first.
    std::vector<Grade> grades(last - first + 1);
    std::atomic<std::size_t> next = 0;
    auto work = [&] {
        // The atomic counter hands each index to one thread only, so the threads write to
        // different elements of grades and need no lock.
        for (std::size_t i = next++; i < grades.size(); i = next++) {
            const Assessment assessment = Grader::assess(Generator::generate(first + i));
            if (!assessment.grade) {
                throw std::logic_error("seed " + std::to_string(first + i) +
                                       " made a puzzle without a grade");
            }
            grades[i] = *assessment.grade;
        }
    };
    // Declared after grades and next on purpose: if get throws, the futures are destroyed first,
    // and those from std::async wait for their threads, which still use both by reference.
    std::vector<std::future<void>> running;
    for (unsigned t = 0; t < threads; ++t) {
        // Without the explicit policy the work could be deferred and run one after another inside
        // get.
        running.push_back(std::async(std::launch::async, work));
    }
    for (auto& thread : running) {
        // get rethrows an exception thrown in work, which carries it to the caller.
        thread.get();
    }
    return grades;
}

// Prints the rows of the seed table in Collection.cpp: per grade, the first seeds of it.
void search(int perGrade, std::uint64_t first, std::uint64_t last) {
    if (last < first) {
        throw std::invalid_argument("the last seed comes before the first");
    }
    // Whether enough seeds were found is checked between batches, so a search can end without
    // grading the whole range.
    constexpr std::uint64_t Batch = 600;
    std::array<std::vector<std::uint64_t>, GradeNames.size()> found;
    auto complete = [&] {
        return std::ranges::all_of(
            found, [&](const auto& seeds) { return static_cast<int>(seeds.size()) >= perGrade; });
    };
    std::uint64_t seed = first;
    while (!complete() && seed <= last) {
        // The last batch is cut at last: seeds 1 to 1000 are graded as 1 to 600 and 601 to 1000.
        const std::uint64_t batchEnd = std::min(last, seed + Batch - 1);
        const std::vector<Grade> grades = gradesOf(seed, batchEnd);
        // The grades are taken in seed order, whichever thread finished first, so the thread count
        // does not change which seeds are chosen. The loop also ends within a batch once every
        // grade is full, leaving seed one past the last seed counted.
        for (std::size_t i = 0; i < grades.size() && !complete(); ++i, ++seed) {
            auto& seeds = found[static_cast<int>(grades[i])];
            if (static_cast<int>(seeds.size()) < perGrade) {
                seeds.push_back(seed);
            }
        }
    }
    for (std::size_t grade = 0; grade < found.size(); ++grade) {
        std::cout << "    {" << GradeNames[grade] << ", {";
        for (std::size_t i = 0; i < found[grade].size(); ++i) {
            std::cout << (i == 0 ? "" : ", ") << found[grade][i];
        }
        std::cout << "}},\n";
    }
    // Written as a C++ comment so that the whole output can be pasted into the table.
    std::cout << "// searched seeds " << first << " to " << seed - 1
              << (complete() ? "" : ", and found too few of some grade") << '\n';
}

// Uses the same generate and assess calls as gradesOf, so a seed listed by search can be looked at
// here.
void show(std::uint64_t seed) {
    const Grid puzzle = Generator::generate(seed);
    std::cout << "seed " << seed << ", " << puzzle.filledCount()
              << " givens: " << describe(Grader::assess(puzzle)) << '\n';
    printGrid(puzzle);
}

Grid readPuzzle(const std::filesystem::path& file) {
    try {
        return Grid::fromGivenCells(SudFile::read(file));
    } catch (const FileError& error) {
        // Puts the path in front of the message, since one grade command can name several files.
        throw std::runtime_error(file.string() + ": " + error.what());
    }
}

void grade(const std::filesystem::path& file) {
    const Grid puzzle = readPuzzle(file);
    std::cout << file.string() << ", " << puzzle.filledCount()
              << " givens: " << describe(Grader::assess(puzzle)) << '\n';
}

int run(const std::vector<std::string_view>& arguments) {
    if (arguments.size() >= 2 && arguments[0] == "write") {
        writeCollection(std::filesystem::path(arguments[1]));
    } else if (arguments.size() >= 2 && arguments[0] == "search") {
        const std::uint64_t first = arguments.size() >= 3 ? parseNumber(arguments[2]) : 1;
        // Without LAST the range is 100000 seeds long, from 1 to 100000 by default.
        search(static_cast<int>(parseNumber(arguments[1])), first,
               arguments.size() >= 4 ? parseNumber(arguments[3]) : first + 99999);
    } else if (arguments.size() >= 2 && arguments[0] == "show") {
        for (std::size_t i = 1; i < arguments.size(); ++i) {
            show(parseNumber(arguments[i]));
        }
    } else if (arguments.size() >= 2 && arguments[0] == "grade") {
        // An exception from one file ends the loop, so the files after it are not graded; those
        // before it have already been printed.
        for (std::size_t i = 1; i < arguments.size(); ++i) {
            grade(std::filesystem::path(arguments[i]));
        }
    } else {
        std::cerr << Usage;
        return 2;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    try {
        return run(std::vector<std::string_view>(argv + 1, argv + argc));
    } catch (const std::exception& error) {
        std::cerr << "velkaro-puzzles: " << error.what() << '\n';
        return 1;
    }
}
