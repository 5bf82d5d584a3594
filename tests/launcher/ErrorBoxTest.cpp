// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "launcher/ErrorBox.h"

#include <gtest/gtest.h>

namespace velkaro::launcher {
namespace {

// xmessage shows each line as it is given, so the launcher breaks its message as fold -s
// would: after the last blank that fits, or in the middle of a word too long for a line.
struct FoldCase {
    const char* text;
    std::size_t width;
    const char* folded;
};

constexpr FoldCase FoldCases[] = {
    {"Velkaro cannot start.", 72, "Velkaro cannot start."},
    {"Velkaro cannot start: its folder /home/jo/.local/share/velkaro lies on a file system "
     "where programs may not run (mounted noexec).",
     72,
     "Velkaro cannot start: its folder /home/jo/.local/share/velkaro lies on \n"
     "a file system where programs may not run (mounted noexec)."},
    {"in /home/jo/aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa/velkaro now", 20,
     "in \n/home/jo/aaaaaaaaaaa\naaaaaaaaaaaaaaaaaaaa\naaa/velkaro now"},
    {"aaaa bbbb cccc", 5, "aaaa \nbbbb \ncccc"},
    {"aaaa  bbbb", 5, "aaaa \n bbbb"},
    {"exactly five", 12, "exactly five"},
};

TEST(ErrorBox, FoldsTheMessageAsFoldDoesAtBlanks) {
    for (const FoldCase& fold : FoldCases) {
        EXPECT_EQ(ErrorBox::folded(fold.text, fold.width), fold.folded) << fold.text;
    }
}

} // namespace
} // namespace velkaro::launcher
