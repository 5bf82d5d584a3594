// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include "launcher/FileStatus.h"

#include <string>
#include <sys/types.h>
#include <unistd.h>
#include <utility>

namespace velkaro::launcher {

class Installation;

// The player's folder, ${XDG_DATA_HOME:-~/.local/share}/velkaro, which holds the copy of
// the game, the links to the puzzles and the autosave. Only a folder of the player's own
// will do, in a folder that nobody else may change: whoever else may write to either could
// put a program of theirs in place of the game.
//
// Once checked, the folder is entered and used as the current folder, never by its name
// again: whoever could rename it meanwhile gains nothing.
class PlayerFolder {
public:
    // Judges the folder that holds the player's, makes the player's folder there if need
    // be, enters it, and brings the copy of the game up to date.
    static PlayerFolder enter(const std::string& parent, const Installation& installation);

    const std::string& name() const { return folder; }
    // Whether nobody else could have written to it, so that what it holds may be trusted.
    bool trusted() const { return closed; }
    const FileStatus& installedGame() const { return installed; }

private:
    PlayerFolder(std::string folder, FileStatus installed)
        : folder(std::move(folder))
        , installed(installed) {}

    void enterFrom(const std::string& parent);
    void closeToOthers();
    bool copyIsCurrent() const;

    std::string folder;
    FileStatus installed;
    uid_t player = geteuid();
    bool closed = false;
};

} // namespace velkaro::launcher
