// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

namespace velkaro::launcher {

class Installation;

// Starts an installed Velkaro from a folder of the player's own.
//
// The game keeps its position in autosave.sud beside its executable, and an installed
// executable lies in a folder the player may not write to. So each player gets a folder,
// ${XDG_DATA_HOME:-~/.local/share}/velkaro, holding a copy of the executable and links to
// the shipped puzzles, and the game runs from there. A copy and not a link: the game finds
// its folder through /proc/self/exe, which sees through symbolic links, and a hard link
// cannot cross file systems.
//
// The launcher stands between the menu and the game, so it does all it can itself: a start
// with everything in place runs no program before the game.
class Launcher {
public:
    // Starts the game, or returns the status to end with once it has said why not.
    static int start(int argc, char** argv);

private:
    static void answerWithGame(const Installation& installation,
                               const std::vector<std::string>& arguments);
    static void play(const Installation& installation);
};

} // namespace velkaro::launcher
