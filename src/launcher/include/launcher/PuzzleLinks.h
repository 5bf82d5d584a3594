// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

namespace velkaro::launcher {

// Links in the player's folder, the current folder, to the shipped puzzles, so that the
// Load dialog, which opens beside the game, shows them. A file of the player's own under a
// puzzle's name stays, and so does a link of theirs to somewhere else; links to puzzles
// that are no longer shipped go, also those that an older install kept beside the game.
class PuzzleLinks {
public:
    PuzzleLinks(std::string puzzleFolder, std::string gameFolder)
        : puzzleFolder(std::move(puzzleFolder))
        , gameFolder(std::move(gameFolder)) {}

    // The links are seen to once for each game and folder of puzzles, as the stamp says
    // (what they were made for), in a folder that nobody else could write to (trusted);
    // the file that records the stamp is the player's to remove.
    void seeToUnlessDone(const std::string& stamp, bool trusted) const;
    void seeTo() const;

private:
    bool ledToByUs(const std::string& target) const;
    std::vector<std::string> missing() const;
    std::vector<std::string> stale() const;

    std::string puzzleFolder;
    std::string gameFolder;
};

} // namespace velkaro::launcher
