// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
// Every puzzle that ships with the game, as the player's copy and the build hold it.
#include "Collection.h"
#include "Grader.h"
#include "LogicalSolver.h"
#include "board/SudFile.h"
#include "support/TempDir.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>

using namespace velkaro;
using namespace velkaro::puzzles;
using velkaro::testing::readBytes;
namespace fs = std::filesystem;

namespace velkaro::puzzles {
// Names the puzzle in the test's output, in place of its bytes.
void PrintTo(const Collection::Entry& entry, std::ostream* out) {
    *out << Collection::fileName(entry) << " (seed " << entry.seed << ")";
}
} // namespace velkaro::puzzles

namespace {

const fs::path ShippedFolder = VELKARO_SHIPPED_PUZZLES;
const fs::path GameFolder = VELKARO_GAME_FOLDER;

std::set<std::string> sudFilesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == ".sud") {
            names.insert(entry.path().filename().string());
        }
    }
    return names;
}

// "Normal 07.sud" names the grade Normal; anything else names none.
std::optional<Grade> gradeInName(const std::string& fileName) {
    const auto space = fileName.find(' ');
    if (space == std::string::npos) {
        return std::nullopt;
    }
    return gradeNamed(std::string_view(fileName).substr(0, space));
}

TEST(ShippedPuzzles, TheFolderHoldsTheWholeCollectionAndNothingElse) {
    std::set<std::string> expected;
    for (const Collection::Entry& entry : Collection::entries()) {
        expected.insert(Collection::fileName(entry));
    }
    EXPECT_EQ(sudFilesIn(ShippedFolder), expected);
}

TEST(ShippedPuzzles, EveryGradeOfTheGenerateMenuHasAtLeastTwenty) {
    std::map<std::string, int> perGrade;
    for (const std::string& name : sudFilesIn(ShippedFolder)) {
        const auto grade = gradeInName(name);
        ASSERT_TRUE(grade.has_value()) << name << " names no grade";
        ++perGrade[std::string(nameOf(*grade))];
    }
    for (const std::string_view grade : GradeNames) {
        EXPECT_GE(perGrade[std::string(grade)], 20) << grade;
    }
}

TEST(ShippedPuzzles, TheBuildPutsThemBesideTheGame) {
    for (const std::string& name : sudFilesIn(ShippedFolder)) {
        const fs::path copy = GameFolder / name;
        ASSERT_TRUE(fs::exists(copy)) << copy;
        EXPECT_EQ(readBytes(copy), readBytes(ShippedFolder / name)) << name;
    }
}

class ShippedPuzzle : public ::testing::TestWithParam<Collection::Entry> {
protected:
    std::string fileName() const { return Collection::fileName(GetParam()); }
    fs::path file() const { return ShippedFolder / fileName(); }
    Grid puzzle() const { return Grid::fromGivenCells(SudFile::read(file())); }
};

TEST_P(ShippedPuzzle, IsTwoLinesEndingInCrLfWithAHeaderNamingIt) {
    const std::string bytes = readBytes(file());
    const std::string header = "Velkaro Savegame - (" + fileName() + ")\r\n";
    ASSERT_EQ(bytes.substr(0, header.size()), header);
    const std::string board = bytes.substr(header.size());
    ASSERT_GE(board.size(), 2u);
    EXPECT_EQ(board.substr(board.size() - 2), "\r\n");
    EXPECT_EQ(board.find_first_of("\r\n"), board.size() - 2) << "one board line, then nothing";
}

TEST_P(ShippedPuzzle, HoldsOnlyGivenDigitsAndEmptyCells) {
    const Position position = SudFile::read(file());
    int givens = 0;
    for (int index = 0; index < CellCount; ++index) {
        const std::string& text = position.texts[index];
        if (position.given[index] != 0) {
            ASSERT_EQ(text.size(), 1u) << "cell " << index << " is given but empty";
            EXPECT_TRUE(text[0] >= '1' && text[0] <= '9') << "cell " << index;
            ++givens;
        } else {
            EXPECT_EQ(text, "") << "cell " << index << " holds a player's digit";
        }
    }
    EXPECT_GE(givens, 17) << "no puzzle with fewer givens has one solution";
}

TEST_P(ShippedPuzzle, HasOneSolutionAndTheGradeItsNameSays) {
    const Assessment assessment = Grader::assess(puzzle());
    EXPECT_FALSE(assessment.givensClash);
    ASSERT_EQ(assessment.solutions, 1);
    ASSERT_TRUE(assessment.grade.has_value());
    EXPECT_EQ(nameOf(*assessment.grade), nameOf(*gradeInName(fileName())));
}

// A technique that removed a candidate wrongly would still let most puzzles come out
// right by luck of the order; the solution and the remaining pencil marks tell.
TEST_P(ShippedPuzzle, EveryDeductionOfTheSolverAgreesWithTheSolution) {
    const Assessment assessment = Grader::assess(puzzle());
    ASSERT_EQ(assessment.solutions, 1);
    LogicalSolver solver(puzzle(), Grade::Experience);
    const bool solved = solver.solve();
    EXPECT_EQ(solved, assessment.grade != Grade::Master);
    for (int cell = 0; cell < CellCount; ++cell) {
        const int digit = assessment.solution.at(cell);
        EXPECT_NE(solver.state().candidates(cell) & CandidateGrid::bitOf(digit), 0u)
            << "cell " << cell << " lost its digit " << digit;
    }
}

TEST_P(ShippedPuzzle, IsWhatTheGeneratorMakesFromItsSeed) {
    EXPECT_EQ(readBytes(file()), Collection::fileContent(GetParam()))
        << "seed " << GetParam().seed << "; rewrite with: velkaro-puzzles write puzzles";
}

std::string testNameOf(const ::testing::TestParamInfo<Collection::Entry>& info) {
    std::string name = Collection::fileName(info.param);
    name.resize(name.size() - 4);
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Collection, ShippedPuzzle, ::testing::ValuesIn(Collection::entries()),
                         testNameOf);

} // namespace
