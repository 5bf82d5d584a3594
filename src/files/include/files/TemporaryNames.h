// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>

namespace velkaro {

// The names of the temporary files that a save writes beside the file it replaces: a dot,
// the file's name and a dot, then a random number of at most nine digits, then ".tmp". The
// leading dot hides them from a player's listing; the rule is exact, so that the clean-up
// after a killed save never takes a file of the player's that merely looks alike.
class TemporaryNames {
public:
    // How many names a save tries before it gives up on a folder full of them.
    static constexpr int Attempts = 100;

    using NameView = std::basic_string_view<std::filesystem::path::value_type>;

    // The prefix of every temporary of the given file. Where the system limits a name to
    // longestName bytes, a long but legal file name is cut so that its temporaries still fit.
    static std::string prefixOf(const std::filesystem::path& path,
                                std::size_t longestName = std::string::npos);

    // Exactly the names that next makes from this prefix.
    static bool isTemporary(NameView name, NameView prefix);

    explicit TemporaryNames(std::string prefix);

    // A fresh candidate; whether it is free is for the caller's exclusive create to tell.
    std::string next();

private:
    std::string prefix;
    std::mt19937_64 random;
};

} // namespace velkaro
