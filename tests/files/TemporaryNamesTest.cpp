// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
// The names a save gives its temporary files, and the rule by which the clean-up after a
// killed save knows them again.

#include "files/TemporaryNames.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>

using namespace velkaro;

namespace {
// Names as the folder's listing gives them: bytes here, UTF-16 on Windows.
std::filesystem::path::string_type listed(const std::string& name) {
    return std::filesystem::path(name).native();
}
} // namespace

// Every name a save may leave behind must be one that a later save's clean-up removes.
TEST(TemporaryNames, EveryNameMadeIsKnownAgain) {
    const std::string prefix = TemporaryNames::prefixOf("games/easy.sud");
    EXPECT_EQ(prefix, ".easy.sud.");
    TemporaryNames names(prefix);
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        const std::string name = names.next();
        EXPECT_TRUE(TemporaryNames::isTemporary(listed(name), listed(prefix))) << name;
        EXPECT_FALSE(TemporaryNames::isTemporary(listed(name), listed(".hard.sud."))) << name;
        seen.insert(name);
    }
    // Random enough that two saves at once rarely meet on a name.
    EXPECT_GT(seen.size(), 990U);
}

// A name as long as the system takes still leaves room for its temporaries, and a
// shorter one is kept whole.
TEST(TemporaryNames, LongNamesAreCutToFit) {
    constexpr std::size_t Longest = 255;
    const std::string longName(Longest, 'n');
    const std::string prefix = TemporaryNames::prefixOf(longName, Longest);
    TemporaryNames names(prefix);
    for (int i = 0; i < 100; ++i) {
        EXPECT_LE(names.next().size(), Longest);
    }
    EXPECT_EQ(prefix.size() + std::string("123456789.tmp").size(), Longest);
    EXPECT_EQ(TemporaryNames::prefixOf("easy.sud", Longest), ".easy.sud.");
}
