// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "Grader.h"

#include "Generator.h"
#include "LogicalSolver.h"
#include "SolutionSearch.h"

#include <gtest/gtest.h>
#include <string>

using namespace velkaro;
using namespace velkaro::puzzles;

namespace {

const std::string Solved =
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

std::string withEmptied(std::string line, std::initializer_list<int> cells) {
    for (const int cell : cells) {
        line[cell] = '0';
    }
    return line;
}

// Every 1 and every 2 taken away: swapping the two digits everywhere gives a second
// solution.
std::string withoutOnesAndTwos(std::string line) {
    for (char& code : line) {
        if (code == '1' || code == '2') {
            code = '0';
        }
    }
    return line;
}

struct Case {
    const char* what;
    std::string line;
    bool clash;
    int solutions;
    std::optional<Grade> grade;
};

TEST(Grader, TellsClashesNoSolutionAndSeveralSolutionsFromAProperPuzzle) {
    const Case cases[] = {
        {"a solved grid", Solved, false, 1, Grade::Beginner},
        {"a few cells missing", withEmptied(Solved, {0, 1, 40, 80}), false, 1, Grade::Beginner},
        {"an empty grid", std::string(81, '0'), false, 2, std::nullopt},
        {"two digits free to swap", withoutOnesAndTwos(Solved), false, 2, std::nullopt},
        {"two 5s in the top row", "55" + std::string(79, '0'), true, 0, std::nullopt},
        {"two 7s in a column", "7" + std::string(8, '0') + "7" + std::string(71, '0'), true, 0,
         std::nullopt},
        {"two 1s in a box", "1" + std::string(9, '0') + "1" + std::string(70, '0'), true, 0,
         std::nullopt},
        // The top row lacks only a 9, and the 9 below its last cell forbids it there.
        {"no place for a 9", "12345678" + std::string(9, '0') + "9" + std::string(63, '0'), false,
         0, std::nullopt},
    };
    for (const Case& c : cases) {
        const Assessment assessment = Grader::assess(Grid::fromLine(c.line));
        EXPECT_EQ(assessment.givensClash, c.clash) << c.what;
        EXPECT_EQ(assessment.solutions, c.solutions) << c.what;
        EXPECT_EQ(assessment.grade, c.grade) << c.what;
        EXPECT_EQ(assessment.isProper(), c.solutions == 1 && !c.clash) << c.what;
    }
}

// Beyond the shipped puzzles: many generated ones, each solved as far as the techniques
// short of trial go, must keep every cell's true digit among its candidates.
TEST(Grader, NoTechniqueRemovesADigitOfTheSolution) {
    int graded[GradeNames.size()] = {};
    for (std::uint64_t seed = 5000; seed < 5300; ++seed) {
        const Grid puzzle = Generator::generate(seed);
        const Assessment assessment = Grader::assess(puzzle);
        ASSERT_TRUE(assessment.isProper()) << "seed " << seed;
        ++graded[static_cast<int>(*assessment.grade)];
        LogicalSolver solver(puzzle, allTechniques().reset(indexOf(Technique::Trial)));
        solver.solve();
        for (int cell = 0; cell < CellCount; ++cell) {
            const int digit = assessment.solution.at(cell);
            ASSERT_NE(solver.state().candidates(cell) & CandidateGrid::bitOf(digit), 0u)
                << "seed " << seed << ", cell " << cell;
        }
    }
    EXPECT_GT(graded[static_cast<int>(Grade::Experience)], 0);
    EXPECT_GT(graded[static_cast<int>(Grade::Master)], 0);
}

// Puzzles whose hardest technique is the one named: the techniques up to its weight solve
// them, and not without it. A technique that never fires, fires too seldom or is tried out
// of turn fails its puzzle. The hidden quad is missing: where one applies, the other cells
// of its unit hold a naked subset of four or fewer, which weighs less, and no seed up to
// 60000 needs it. Trial, the last resort, is tried below.
TEST(Grader, EachTechniqueIsTheHardestNeededBySomePuzzle) {
    struct Needed {
        Technique technique;
        std::uint64_t seed;
    };
    constexpr Needed cases[] = {
        {Technique::HiddenSingleInBox, 5},
        {Technique::HiddenSingleInLine, 1},
        {Technique::NakedSingle, 10},
        {Technique::Pointing, 17},
        {Technique::BoxLineReduction, 8},
        {Technique::NakedPair, 48},
        {Technique::XWing, 518},
        {Technique::HiddenPair, 120},
        {Technique::NakedTriple, 1199},
        {Technique::Swordfish, 223},
        {Technique::HiddenTriple, 6140},
        {Technique::XYWing, 59},
        {Technique::XYZWing, 34},
        {Technique::NakedQuad, 21680},
        {Technique::Jellyfish, 31157},
        {Technique::XChain, 44},
        {Technique::ForcingChain, 6},
        {Technique::ContradictionChain, 310},
        {Technique::DynamicForcingChain, 363},
    };
    for (const Needed& needed : cases) {
        const TechniqueRule& rule = ruleOf(needed.technique);
        const Grid puzzle = Generator::generate(needed.seed);
        const Assessment assessment = Grader::assess(puzzle);
        ASSERT_TRUE(assessment.isProper()) << rule.name;
        EXPECT_EQ(assessment.score, rule.weight) << rule.name;
        EXPECT_EQ(assessment.grade, rule.grade) << rule.name;
        ASSERT_FALSE(assessment.techniques.empty()) << rule.name;
        EXPECT_EQ(assessment.techniques.back(), needed.technique) << rule.name;

        LogicalSolver upToIt(puzzle, techniquesUpTo(rule.weight));
        EXPECT_TRUE(upToIt.solve()) << rule.name;
        EXPECT_EQ(upToIt.state().placedDigits(), assessment.solution) << rule.name;
        TechniqueSet without = techniquesUpTo(rule.weight);
        without.reset(indexOf(needed.technique));
        EXPECT_FALSE(LogicalSolver(puzzle, without).solve()) << rule.name;
    }
}

// AI Escargot, Arto Inkala's puzzle of 2006, is beyond every chain here.
TEST(Grader, TrialGetsThroughAPuzzleThatNoChainSolves) {
    const Grid puzzle =
        Grid::fromLine("100007090030020008009600500005300900010080002600004000300000010"
                       "040000007007000300");
    const Assessment assessment = Grader::assess(puzzle);
    ASSERT_TRUE(assessment.isProper());
    EXPECT_EQ(assessment.score, ruleOf(Technique::Trial).weight);
    EXPECT_EQ(assessment.grade, Grade::Master);
    EXPECT_FALSE(LogicalSolver(puzzle, allTechniques().reset(indexOf(Technique::Trial))).solve());
}

// With the naked singles to write down what it leaves.
TEST(Grader, TrialAloneGetsThroughAPuzzleOfEveryGrade) {
    TechniqueSet trialOnly;
    trialOnly.set(indexOf(Technique::NakedSingle)).set(indexOf(Technique::Trial));
    for (const std::uint64_t seed : {1, 8, 120, 59, 363}) {
        const Grid puzzle = Generator::generate(seed);
        LogicalSolver solver(puzzle, trialOnly);
        EXPECT_TRUE(solver.solve()) << "seed " << seed;
        EXPECT_EQ(solver.state().placedDigits(), Grader::assess(puzzle).solution)
            << "seed " << seed;
    }
}

TEST(Generator, MakesAProperPuzzleWithFewGivensSymmetricThroughTheCentre) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        const Grid puzzle = Generator::generate(seed);
        EXPECT_EQ(SolutionSearch::count(puzzle, 2).solutions, 1) << "seed " << seed;
        EXPECT_LE(puzzle.filledCount(), 36) << "seed " << seed;
        for (int cell = 0; cell < CellCount; ++cell) {
            EXPECT_EQ(puzzle.at(cell) != 0, puzzle.at(CellCount - 1 - cell) != 0)
                << "seed " << seed << ", cell " << cell;
        }
    }
}

} // namespace
