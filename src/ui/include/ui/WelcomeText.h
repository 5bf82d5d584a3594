// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

namespace velkaro {

// Greets a player who has no saved game yet. The lines are separated by a lone carriage
// return each, with none after the last.
inline constexpr char WelcomeText[] = "Welcome To Velkaro!  -  A Sudoku game\r"
                                      "Japanese number wrestling for modern people.\r"
                                      "\r"
                                      "Click right mouse button for menu.\r"
                                      "You can load/save games or build your own.\r"
                                      "\r"
                                      "THIS IS JUST A TEST VERSION!\r"
                                      "Building or solving doesn't work yet, so don't\r"
                                      "get angry. Soon I'll develop those things too.";

} // namespace velkaro
