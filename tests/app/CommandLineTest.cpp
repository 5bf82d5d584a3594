// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "app/CommandLine.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace velkaro {
namespace {

// Checks how the program answers its command line: which stream gets the text, which status comes
// back, and when the game starts instead. The parameterised test passes two temporary files to
// respond() in place of the output and error streams, then reads both back through contentOf().
// Separate tests cover the start of the game, the wording of the usage and an output that refuses
// writing. The files are closed by their owner's deleter, so an assertion that leaves a test early
// leaks none.
struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, CloseFile>;

std::string contentOf(std::FILE* file) {
    // The stream was just written to: C requires a repositioning between writing and reading, and
    // this one also goes back to the first byte.
    std::rewind(file);
    std::string content;
    // Kept as an int until after the test, since a char could not tell EOF from a byte of 255.
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
        content += static_cast<char>(c);
    }
    return content;
}

struct Case {
    std::vector<const char*> arguments;
    int status;
    // the whole answer, or for the usage its first line
    std::string answer;
    // Picks the stream that must hold the answer; the other must stay empty.
    bool onErrors;
};

class CommandLineTest : public testing::TestWithParam<Case> {};

TEST_P(CommandLineTest, AnswersOnTheRightStreamWithItsStatus) {
    const Case& given = GetParam();
    const CommandLine commandLine(given.arguments);
    ASSERT_FALSE(commandLine.startsGame());
    const File out(std::tmpfile());
    const File errors(std::tmpfile());
    ASSERT_TRUE(out && errors);
    EXPECT_EQ(commandLine.respond(out.get(), errors.get()), given.status);
    const std::string written = contentOf(given.onErrors ? errors.get() : out.get());
    EXPECT_EQ(contentOf(given.onErrors ? out.get() : errors.get()), "");
    // The newline is kept: the usage line's is at index 35, so 36 characters are compared. With no
    // newline, npos + 1 wraps to 0 and the empty result matches no case.
    EXPECT_EQ(written.substr(0, written.find('\n') + 1), given.answer);
    // A refusal is one line.
    if (given.onErrors) {
        EXPECT_EQ(written, given.answer);
    }
}

const std::string UsageLine = "Usage: velkaro [--help | --version]\n";
const std::string VersionLine = "velkaro " VELKARO_VERSION "\n";

// Of two known options the first decides, but an unknown one is refused even after --help.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineTest,
    testing::Values(
        Case{{"--help"}, 0, UsageLine, false}, Case{{"--version"}, 0, VersionLine, false},
        Case{{"--version", "--help"}, 0, VersionLine, false},
        Case{{"--help", "--version"}, 0, UsageLine, false},
        Case{{"-h"}, 2, "velkaro: unknown option '-h'; see velkaro --help\n", true},
        Case{{"--help", "--bogus"},
             2,
             "velkaro: unknown option '--bogus'; see velkaro --help\n",
             true},
        Case{{"-platform", "offscreen"},
             2,
             "velkaro: unknown option '-platform'; see velkaro --help\n",
             true},
        Case{{"game.sud"},
             2,
             "velkaro: the game takes no arguments, and was given 'game.sud'; see velkaro --help\n",
             true},
        Case{{"-"},
             2,
             "velkaro: the game takes no arguments, and was given '-'; see velkaro --help\n",
             true},
        Case{{""},
             2,
             "velkaro: the game takes no arguments, and was given ''; see velkaro --help\n",
             true}));

TEST(CommandLineStart, NoArgumentStartsTheGame) {
    // Null-terminated like main's argv, so argv + 1 with a count of 0 is a valid empty list.
    const char* const argv[] = {"velkaro", nullptr};
    EXPECT_TRUE(CommandLine(1, argv).startsGame());
    // Some launchers give no program name at all.
    EXPECT_TRUE(CommandLine(0, argv + 1).startsGame());
    const char* const withHelp[] = {"velkaro", "--help", nullptr};
    EXPECT_FALSE(CommandLine(2, withHelp).startsGame());
}

TEST(CommandLineUsage, SaysWhereTheGameIsKeptAndWhereToReadMore) {
    const std::vector<const char*> help{"--help"};
    const std::string usage(CommandLine(help).text());
    for (const char* words : {"--version", "no other options", "autosave.sud",
                              "~/.local/share}/velkaro", "man velkaro"}) {
        EXPECT_NE(usage.find(words), std::string::npos) << words;
    }
}

TEST(CommandLineOutput, AnAnswerThatCannotBeWrittenFails) {
    // Opened for reading only, so that writes to the stream fail.
    const File readOnly(std::fopen("/dev/null", "r"));
    ASSERT_TRUE(readOnly);
    const std::vector<const char*> version{"--version"};
    EXPECT_EQ(CommandLine(version).respond(readOnly.get(), stderr), 1);
}

} // namespace
} // namespace velkaro
