// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velkaro::launcher {

// The programs that the launcher runs besides the game, each from an array of arguments,
// never through a shell.
class Programs {
public:
    // The executable that a name on the PATH stands for, or nothing.
    static std::string find(std::string_view name);

    // Runs a program found on the PATH and waits for it: its exit status, 127 when it
    // cannot be started, 128 and the signal when one ended it. The input, when given, is
    // written to the program's standard input; its standard error goes nowhere if so asked.
    struct Run {
        std::vector<std::string> arguments;
        std::string input = {};
        bool quiet = false;
    };
    static int run(const Run& run);

    // Replaces the launcher by a program, which sees itself started as "velkaro"; it
    // returns only when the program cannot be run.
    static void replaceBy(const std::string& program, const std::vector<std::string>& arguments);
};

} // namespace velkaro::launcher
