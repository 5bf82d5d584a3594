// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "app/CommandLine.h"

#include <string_view>

namespace velkaro {

namespace {

constexpr std::string_view Usage =
    "Usage: velkaro [--help | --version]\n"
    "Velkaro is a game of Sudoku in a small window: type a digit into an empty cell of the\n"
    "board; the commands are in the menu that a right click opens.\n"
    "\n"
    "  --help     show this text and end\n"
    "  --version  show the version and end\n"
    "\n"
    "The game takes no other options. The game in progress is kept in autosave.sud beside\n"
    "the game itself: in its folder of the build, or, for the installed game, in\n"
    "${XDG_DATA_HOME:-~/.local/share}/velkaro, a folder of each player's own.\n"
    "\n"
    "More in its manual page: man velkaro\n";

constexpr std::string_view Version = "velkaro " VELKARO_VERSION "\n";

std::string refusal(std::string_view argument) {
    std::string text = "velkaro: ";
    if (argument.starts_with('-') && argument.size() > 1) {
        text += "unknown option '";
    } else {
        text += "the game takes no arguments, and was given '";
    }
    text += argument;
    text += "'; see velkaro --help\n";
    return text;
}

} // namespace

CommandLine::CommandLine(std::span<const char* const> arguments) {
    if (arguments.empty()) {
        return;
    }
    // The first argument decides, as a program that handles its options in order ends at
    // the first one it answers; every argument must be one of the two all the same.
    for (const char* argument : arguments) {
        const std::string_view given = argument;
        if (given != "--help" && given != "--version") {
            answer = refusal(given);
            refused = true;
            return;
        }
    }
    answer = std::string(std::string_view(arguments.front()) == "--help" ? Usage : Version);
}

CommandLine::CommandLine(int argc, const char* const* argv)
    : CommandLine(argc > 1
                      ? std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc - 1))
                      : std::span<const char* const>()) {}

int CommandLine::respond(std::FILE* out, std::FILE* errors) const {
    std::FILE* stream = refused ? errors : out;
    const std::string_view written = text();
    const bool complete =
        std::fwrite(written.data(), 1, written.size(), stream) == written.size() &&
        std::fflush(stream) == 0;
    if (refused) {
        return 2;
    }
    // An answer that could not be written (a closed or full output) is a failure.
    return complete ? 0 : 1;
}

} // namespace velkaro
