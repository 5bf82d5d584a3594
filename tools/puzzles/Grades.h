// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <bitset>
#include <optional>
#include <string>
#include <string_view>

namespace velkaro::puzzles {

// The levels of the game's Generate menu, easiest first.
enum class Grade { Beginner, Newbie, Normal, Experience, Master };

inline constexpr std::array<std::string_view, 5> GradeNames = {"Beginner", "Newbie", "Normal",
                                                               "Experience", "Master"};

constexpr std::string_view nameOf(Grade grade) {
    return GradeNames[static_cast<int>(grade)];
}

constexpr std::optional<Grade> gradeNamed(std::string_view name) {
    for (int i = 0; i < static_cast<int>(GradeNames.size()); ++i) {
        if (GradeNames[i] == name) {
            return static_cast<Grade>(i);
        }
    }
    return std::nullopt;
}

enum class Technique {
    HiddenSingleInBox,
    HiddenSingleInLine,
    NakedSingle,
    Pointing,
    BoxLineReduction,
    NakedPair,
    XWing,
    HiddenPair,
    NakedTriple,
    Swordfish,
    HiddenTriple,
    XYWing,
    XYZWing,
    NakedQuad,
    Jellyfish,
    HiddenQuad,
    XChain,
    ForcingChain,
    ContradictionChain,
    DynamicForcingChain,
    Trial,
};

// A difficulty in tenths of a point: 23 is 2.3.
using Rating = int;

struct TechniqueRule {
    Technique technique;
    std::string_view name;
    Rating weight;
    Grade grade; // of a puzzle for which this is the hardest technique needed
};

// The definition of the grades. The weights are those that Sudoku Explainer gives its
// techniques, in the order they are tried: the solver always takes the cheapest deduction
// that makes progress. A puzzle's score is the weight of the hardest technique it needed,
// and its grade that technique's grade, so the grades are bands of the score.
//
// Past the quads the weights are ours, on Sudoku Explainer's scale: an X-chain (one digit;
// skyscraper, two-string kite and turbot fish are the short ones) as its forcing X-chain,
// a chain of several digits through bivalue cells and conjugate pairs as its forcing
// chain, two chains from one candidate that contradict each other as its Nishio chains,
// the same with every single that follows as its dynamic forcing chains, and trial (a
// candidate that leaves no solution) above them all. A chain weighs the same whatever its
// length.
//
// The naked pair counts with Newbie and the X-chain with Master: generated puzzles that
// need them are common, and in the grades above and below they would bring the middle
// puzzles of neighbouring grades closer than half a point.
inline constexpr std::array<TechniqueRule, 21> TechniqueRules = {{
    {Technique::HiddenSingleInBox, "hidden single in a box", 12, Grade::Beginner},
    {Technique::HiddenSingleInLine, "hidden single in a row or column", 15, Grade::Beginner},
    {Technique::NakedSingle, "naked single", 23, Grade::Beginner},
    {Technique::Pointing, "pointing pair or triple", 26, Grade::Newbie},
    {Technique::BoxLineReduction, "box/line reduction", 28, Grade::Newbie},
    {Technique::NakedPair, "naked pair", 30, Grade::Newbie},
    {Technique::XWing, "X-wing", 32, Grade::Normal},
    {Technique::HiddenPair, "hidden pair", 34, Grade::Normal},
    {Technique::NakedTriple, "naked triple", 36, Grade::Normal},
    {Technique::Swordfish, "swordfish", 38, Grade::Normal},
    {Technique::HiddenTriple, "hidden triple", 40, Grade::Normal},
    {Technique::XYWing, "XY-wing", 42, Grade::Experience},
    {Technique::XYZWing, "XYZ-wing", 44, Grade::Experience},
    {Technique::NakedQuad, "naked quad", 50, Grade::Experience},
    {Technique::Jellyfish, "jellyfish", 52, Grade::Experience},
    {Technique::HiddenQuad, "hidden quad", 54, Grade::Experience},
    {Technique::XChain, "X-chain", 66, Grade::Master},
    {Technique::ForcingChain, "forcing chain", 70, Grade::Master},
    {Technique::ContradictionChain, "contradiction chains", 75, Grade::Master},
    {Technique::DynamicForcingChain, "dynamic forcing chain", 85, Grade::Master},
    {Technique::Trial, "trial", 100, Grade::Master},
}};

constexpr bool rulesRiseInWeightAndGrade() {
    for (std::size_t i = 0; i < TechniqueRules.size(); ++i) {
        if (static_cast<std::size_t>(TechniqueRules[i].technique) != i) {
            return false;
        }
        if (i > 0 && (TechniqueRules[i].weight <= TechniqueRules[i - 1].weight ||
                      TechniqueRules[i].grade < TechniqueRules[i - 1].grade)) {
            return false;
        }
    }
    return true;
}
// Cheapest first, and no grade's band reaching into the next one's.
static_assert(rulesRiseInWeightAndGrade());

constexpr const TechniqueRule& ruleOf(Technique technique) {
    return TechniqueRules[static_cast<std::size_t>(technique)];
}

constexpr std::string_view nameOf(Technique technique) {
    return ruleOf(technique).name;
}

// "2.6" for 26.
inline std::string formatRating(Rating rating) {
    return std::to_string(rating / 10) + '.' + std::to_string(rating % 10);
}

using TechniqueSet = std::bitset<TechniqueRules.size()>;

constexpr std::size_t indexOf(Technique technique) {
    return static_cast<std::size_t>(technique);
}

// The techniques that weigh no more than the weight given.
inline TechniqueSet techniquesUpTo(Rating weight) {
    TechniqueSet allowed;
    for (const TechniqueRule& rule : TechniqueRules) {
        if (rule.weight <= weight) {
            allowed.set(indexOf(rule.technique));
        }
    }
    return allowed;
}

inline TechniqueSet allTechniques() {
    return TechniqueSet().set();
}

} // namespace velkaro::puzzles
