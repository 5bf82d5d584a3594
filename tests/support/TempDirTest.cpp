// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace velkaro::testing;

namespace {

// The file tests take rights away from folders to see what a player without them meets;
// the run must leave none of them behind in the temporary folder. Root may empty any
// folder, so this case also runs as an unprivileged user in its own test entry.
TEST(UnprivilegedTempDir, RemovesTheFoldersItsTestTookRightsFrom) {
    std::filesystem::path root;
    {
        TempDir dir;
        root = dir.path();
        std::filesystem::create_directories(dir / "game/locked");
        std::filesystem::create_directory(dir / "bare");
        writeBytes(dir / "game/locked/autosave.sud", "position");
        ASSERT_EQ(::chmod((dir / "game/locked").c_str(), 0), 0);
        ASSERT_EQ(::chmod((dir / "game").c_str(), 0311), 0);
        ASSERT_EQ(::chmod((dir / "bare").c_str(), 0), 0);
    }
    EXPECT_FALSE(std::filesystem::exists(root)) << root << " was left behind";
}

} // namespace
