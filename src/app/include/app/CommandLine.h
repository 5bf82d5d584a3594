// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace velkaro {

// What the command line asks of the program. The game takes no options but the two that
// every program on a desktop answers, --help and --version: those are answered on the
// standard output without a window, and anything else is refused in one line on the
// standard error. Read before the application is built, so that no display is needed and
// nothing of the game's is touched.
class CommandLine {
public:
    // The arguments after the program's name.
    explicit CommandLine(std::span<const char* const> arguments);
    CommandLine(int argc, const char* const* argv);

    // Whether the game is to start: it was given no argument.
    bool startsGame() const { return !answer.has_value(); }

    // Writes the answer to a command line that does not start the game, to out or to errors,
    // and gives the exit status: 0 for what was asked, 2 for a command line refused.
    int respond(std::FILE* out, std::FILE* errors) const;

    // What respond writes, and where.
    std::string_view text() const {
        return answer ? std::string_view(*answer) : std::string_view();
    }
    bool isError() const { return refused; }

private:
    std::optional<std::string> answer;
    bool refused = false;
};

} // namespace velkaro
