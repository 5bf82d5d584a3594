// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "files/RunningExecutable.h"

#include <gtest/gtest.h>

using namespace velkaro;

#ifdef __linux__
// The folder of the program's own file is the game folder, so it must be the real one.
TEST(RunningExecutable, IsThisProgramsOwnFileByItsFullName) {
    const std::filesystem::path executable = runningExecutable();
    EXPECT_TRUE(executable.is_absolute()) << executable;
    EXPECT_EQ(executable.filename(), "core_tests");
    EXPECT_TRUE(std::filesystem::is_regular_file(executable)) << executable;
}
#elif defined(_WIN32)
// The system's own form of the folder, drive letter and backslashes, as the header names it.
TEST(RunningExecutable, IsNamedInTheSystemsOwnForm) {
    const std::wstring executable = runningExecutable().native();
    ASSERT_GT(executable.size(), 3u);
    EXPECT_EQ(executable.substr(1, 2), L":\\");
    EXPECT_EQ(executable.find(L'/'), std::wstring::npos);
}
#endif
