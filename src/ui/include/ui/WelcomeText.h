// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

namespace velkaro {

// Greets a player who has no saved game yet: nine lines, with no line feed after the last.
inline constexpr char WelcomeText[] = "Welcome To Velkaro!  -  A Sudoku game\n"
                                      "Japanese number wrestling for modern people.\n"
                                      "\n"
                                      "Click right mouse button for menu.\n"
                                      "You can load/save games or build your own.\n"
                                      "\n"
                                      "THIS IS JUST A TEST VERSION!\n"
                                      "Building or solving doesn't work yet, so don't\n"
                                      "get angry. Soon I'll develop those things too.";

} // namespace velkaro
