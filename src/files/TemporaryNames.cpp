// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "files/TemporaryNames.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace velkaro {

namespace {

// Makes and recognises the names of a save's temporaries. The prefix is built once per file, then
// completed with random digits and the suffix; recognition tests the same three parts, so both
// sides depend on these constants.
constexpr std::uint64_t Numbers = 1'000'000'000;
// The largest remainder below Numbers, 999'999'999, has nine digits; change both together.
constexpr std::size_t MostDigits = 9;
constexpr std::string_view Suffix = ".tmp";
// What a temporary's name adds to the file's: "." before; ".", the digits and ".tmp" after.
constexpr std::size_t NameExtra = 1 + 1 + MostDigits + Suffix.size();

bool isDigit(std::filesystem::path::value_type c) {
    return c >= '0' && c <= '9';
}

bool endsWithSuffix(TemporaryNames::NameView name) {
    return name.size() >= Suffix.size() &&
           std::equal(Suffix.begin(), Suffix.end(), name.end() - Suffix.size());
}

} // namespace

std::string TemporaryNames::prefixOf(const std::filesystem::path& path, std::size_t longestName) {
    // With longestName 255, 255 - 15 keeps 240 bytes; at 15 or less the unsigned subtraction would
    // wrap, so nothing is kept.
    const std::size_t kept = longestName > NameExtra ? longestName - NameExtra : 0;
    std::string prefix(".");
    prefix += path.filename().string().substr(0, kept);
    prefix += '.';
    return prefix;
}

bool TemporaryNames::isTemporary(NameView name, NameView prefix) {
    // Equal lengths mean no digits, as in ".a.sud..tmp" for prefix ".a.sud."; refusing them also
    // keeps the subtraction below from wrapping.
    if (name.size() <= prefix.size() + Suffix.size() || !name.starts_with(prefix) ||
        !endsWithSuffix(name)) {
        return false;
    }
    const NameView digits = name.substr(prefix.size(), name.size() - prefix.size() - Suffix.size());
    return digits.size() <= MostDigits && std::all_of(digits.begin(), digits.end(), isDigit);
}

TemporaryNames::TemporaryNames(std::string prefix)
    : prefix(std::move(prefix))
    , random(std::random_device()()) {}

std::string TemporaryNames::next() {
    return prefix + std::to_string(random() % Numbers) + std::string(Suffix);
}

} // namespace velkaro
