// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include "launcher/FileStatus.h"

#include <string>
#include <utility>

namespace velkaro::launcher {

// The installed game and its puzzles, as the physical folders that the paths given at
// build time name: relative to the launcher's own folder unless absolute, so that the
// installed tree may be moved as a whole (DESTDIR, a relocated prefix).
class Installation {
public:
    // The installation of the launcher that runs, given the name it was started by.
    static Installation locate(const char* startedAs);

    const std::string& gameFolder() const { return gameDirectory; }
    std::string gameProgram() const { return gameDirectory + "/velkaro"; }
    // The status of the installed game, refused when others may change it or its folder
    // (an install made under umask 000, say), since the player would run whatever they
    // put there.
    FileStatus checkedGame() const;
    // Empty when no puzzles are installed.
    const std::string& puzzleFolder() const { return puzzles; }

private:
    Installation(std::string game, std::string puzzles)
        : gameDirectory(std::move(game))
        , puzzles(std::move(puzzles)) {}

    std::string gameDirectory;
    std::string puzzles;
};

} // namespace velkaro::launcher
