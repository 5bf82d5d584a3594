// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
// Every puzzle that ships with the game, as the player's copy and the build hold it.
#include "Collection.h"
#include "Grader.h"
#include "LogicalSolver.h"
#include "files/SudFile.h"
#include "support/TempDir.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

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

// "3 Normal 07.sud" names the grade Normal; a name whose number is not the grade's place
// in the order of difficulty, or that lacks either, names none.
std::optional<Grade> gradeInName(const std::string& fileName) {
    std::istringstream words(fileName);
    int place = 0;
    std::string name;
    if (!(words >> place >> name)) {
        return std::nullopt;
    }
    const std::optional<Grade> grade = gradeNamed(name);
    if (!grade || static_cast<int>(*grade) + 1 != place) {
        return std::nullopt;
    }
    return grade;
}

// The scores of the shipped puzzles, per grade that their names say.
const std::map<Grade, std::vector<Rating>>& scoresByGrade() {
    static const std::map<Grade, std::vector<Rating>> scores = [] {
        std::map<Grade, std::vector<Rating>> byGrade;
        for (const std::string& name : sudFilesIn(ShippedFolder)) {
            const Grid puzzle = Grid::fromGivenCells(SudFile::read(ShippedFolder / name));
            byGrade[gradeInName(name).value()].push_back(Grader::assess(puzzle).score);
        }
        for (auto& [grade, ratings] : byGrade) {
            std::sort(ratings.begin(), ratings.end());
        }
        return byGrade;
    }();
    return scores;
}

// In tenths, halfway between the middle two of an even count.
double medianOf(const std::vector<Rating>& sorted) {
    const std::size_t middle = sorted.size() / 2;
    return sorted.size() % 2 == 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2.0;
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

// A player who works up the grades meets harder puzzles at each step: none easier than
// any of the grade before, and the middle one a clear step harder.
TEST(ShippedPuzzles, EachGradeIsHarderThanTheOneBeforeByAtLeastHalfAPoint) {
    const auto& scores = scoresByGrade();
    ASSERT_EQ(scores.size(), GradeNames.size());
    for (auto easier = scores.begin(), harder = std::next(easier); harder != scores.end();
         ++easier, ++harder) {
        const std::string step =
            std::string(nameOf(easier->first)) + " to " + std::string(nameOf(harder->first));
        EXPECT_LT(easier->second.back(), harder->second.front()) << step;
        EXPECT_GE(medianOf(harder->second) - medianOf(easier->second), 5.0) << step;
    }
    EXPECT_GE(medianOf(scores.at(Grade::Master)), ruleOf(Technique::ForcingChain).weight)
        << "the middle Master puzzle needs a forcing chain or more";
}

// As "ls" lists them in the C locale, byte by byte.
TEST(ShippedPuzzles, TheirNamesListTheEasiestGradeFirstAndEachGradeInOrder) {
    std::vector<std::string> listed;
    for (const std::string& name : sudFilesIn(ShippedFolder)) {
        listed.push_back(name);
    }
    std::sort(listed.begin(), listed.end());
    std::vector<std::string> byDifficulty;
    for (const Collection::Entry& entry : Collection::entries()) {
        byDifficulty.push_back(Collection::fileName(entry));
    }
    std::stable_sort(
        byDifficulty.begin(), byDifficulty.end(),
        [](const std::string& a, const std::string& b) { return gradeInName(a) < gradeInName(b); });
    EXPECT_EQ(listed, byDifficulty);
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
// right by luck of the order; the solution and the remaining pencil marks tell. Trial,
// which always gets through, is left out so as not to hide such a removal.
TEST_P(ShippedPuzzle, EveryDeductionOfTheSolverAgreesWithTheSolution) {
    const Assessment assessment = Grader::assess(puzzle());
    ASSERT_EQ(assessment.solutions, 1);
    LogicalSolver solver(puzzle(), allTechniques().reset(indexOf(Technique::Trial)));
    EXPECT_TRUE(solver.solve()) << "no shipped puzzle needs trial";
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
