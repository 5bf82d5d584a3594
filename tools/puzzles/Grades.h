// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <bitset>
#include <optional>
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
    NakedSingle,
    HiddenSingle,
    NakedPair,
    HiddenPair,
    PointingCandidates,
    NakedTriple,
    HiddenTriple,
    BoxLineReduction,
    NakedQuad,
    HiddenQuad,
    XWing,
    Swordfish,
    Jellyfish,
    XYWing,
    XYZWing,
};

struct TechniqueRule {
    Technique technique;
    std::string_view name;
    Grade grade; // the easiest grade that may use it
};

// The definition of the grades. A unique puzzle has the easiest grade whose techniques,
// together with those of every easier grade, solve it from its givens alone; a puzzle
// that they cannot solve is Master (it needs chains, forcing or trial). The solver tries
// the rules in this order, so the cheaper deduction is always found first.
inline constexpr std::array<TechniqueRule, 15> TechniqueRules = {{
    {Technique::NakedSingle, "naked single", Grade::Beginner},
    {Technique::HiddenSingle, "hidden single", Grade::Beginner},
    {Technique::NakedPair, "naked pair", Grade::Newbie},
    {Technique::HiddenPair, "hidden pair", Grade::Newbie},
    {Technique::PointingCandidates, "pointing pair or triple", Grade::Newbie},
    {Technique::NakedTriple, "naked triple", Grade::Normal},
    {Technique::HiddenTriple, "hidden triple", Grade::Normal},
    {Technique::BoxLineReduction, "box/line reduction", Grade::Normal},
    {Technique::NakedQuad, "naked quad", Grade::Experience},
    {Technique::HiddenQuad, "hidden quad", Grade::Experience},
    {Technique::XWing, "X-wing", Grade::Experience},
    {Technique::Swordfish, "swordfish", Grade::Experience},
    {Technique::Jellyfish, "jellyfish", Grade::Experience},
    {Technique::XYWing, "XY-wing", Grade::Experience},
    {Technique::XYZWing, "XYZ-wing", Grade::Experience},
}};

constexpr std::string_view nameOf(Technique technique) {
    for (const TechniqueRule& rule : TechniqueRules) {
        if (rule.technique == technique) {
            return rule.name;
        }
    }
    return {};
}

} // namespace velkaro::puzzles

namespace velkaro::puzzles {

using TechniqueSet = std::bitset<TechniqueRules.size()>;

constexpr std::size_t indexOf(Technique technique) {
    return static_cast<std::size_t>(technique);
}

// The techniques that a grade allows: its own and those of every easier grade.
inline TechniqueSet techniquesOf(Grade grade) {
    TechniqueSet allowed;
    for (const TechniqueRule& rule : TechniqueRules) {
        if (rule.grade <= grade) {
            allowed.set(indexOf(rule.technique));
        }
    }
    return allowed;
}

} // namespace velkaro::puzzles
