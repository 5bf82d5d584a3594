// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "board/Autosave.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <utime.h>
#endif

using namespace velkaro;
using namespace velkaro::testing;

// Checks two things about the autosave: the path worked out from the executable's path, and what
// counts as an autosave that exists. The path checks compare names alone, while the existence
// checks create real entries in a TempDir of their own, so no test depends on another. Links and
// time stamps are covered only in the branch for systems other than Windows.
TEST(Autosave, LiesBesideTheExecutable) {
    EXPECT_EQ(autosavePathFor("/opt/games/velkaro"), "/opt/games/autosave.sud");
}

#ifdef _WIN32
// The system's own form of the folder, drive letter and backslashes, as the header names it.
TEST(Autosave, TheRunningExecutableIsNamedInTheSystemsOwnForm) {
    const std::wstring executable = runningExecutable().native();
    ASSERT_GT(executable.size(), 3u);
    EXPECT_EQ(executable.substr(1, 2), L":\\");
    EXPECT_EQ(executable.find(L'/'), std::wstring::npos);
    EXPECT_EQ(autosavePathFor(L"D:\\Puzzles\\velkaro.exe").native(), L"D:\\Puzzles\\autosave.sud");
}

TEST(Autosave, CountsOnlyARegularFile) {
    TempDir dir;
    writeBytes(dir / "file.sud", "x");
    std::filesystem::create_directory(dir / "folder.sud");
    EXPECT_TRUE(autosaveExists(dir / "file.sud"));
    EXPECT_FALSE(autosaveExists(dir / "folder.sud"));
    EXPECT_FALSE(autosaveExists(dir / "missing.sud"));
}
#else
TEST(Autosave, CountsOnlyARegularFileOrALinkToOne) {
    TempDir dir;
    writeBytes(dir / "file.sud", "x");
    std::filesystem::create_directory(dir / "folder.sud");
    std::filesystem::create_symlink(dir / "file.sud", dir / "link.sud");
    // Nothing creates gone.sud, so the link exists but its target does not; the answer must come
    // from following the link.
    std::filesystem::create_symlink(dir / "gone.sud", dir / "dangling.sud");
    EXPECT_TRUE(autosaveExists(dir / "file.sud"));
    EXPECT_TRUE(autosaveExists(dir / "link.sud"));
    EXPECT_FALSE(autosaveExists(dir / "folder.sud"));
    EXPECT_FALSE(autosaveExists(dir / "dangling.sud"));
    EXPECT_FALSE(autosaveExists(dir / "missing.sud"));
}

TEST(Autosave, CountsWhateverItsTimeStamp) {
    TempDir dir;
    const auto file = dir / "autosave.sud";
    writeBytes(file, "x");
    // Before 1980 and after 2107: times that old DOS time stamps cannot hold.
    for (const time_t when : {time_t(0), time_t(7258118400)}) {
        const utimbuf times{when, when};
        ASSERT_EQ(::utime(file.c_str(), &times), 0);
        EXPECT_TRUE(autosaveExists(file)) << when;
    }
}
#endif
