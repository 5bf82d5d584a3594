// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace velkaro {

// One game per game folder and player: the game that runs there holds the folder's lock,
// and the system lets go of it when that process ends, however it ends, so that a game
// that was killed blocks no later start. The lock lies where only the player may reach it,
// so that nobody else can hold it: on POSIX systems an flock on a file in the player's own
// folder (the runtime folder, mode 0700), named from the folder's identity, which every path
// to the folder shares; on Windows a named mutex of the folder's full path and that folder.
class GameFolderLock {
public:
    // Empty when another of the player's games holds the folder. Throws std::system_error,
    // naming the lock, when the lock cannot be taken at all (no such folder of the
    // player's, a file system without locks): then nothing can tell whether a game runs.
    static std::optional<GameFolderLock> tryTake(const std::filesystem::path& folder,
                                                 const std::filesystem::path& playersFolder);

    // Names the folder the way the lock tells folders apart, the same for every path to it;
    // empty when the folder is not there to ask.
    static std::string keyOf(const std::filesystem::path& folder);

    GameFolderLock(GameFolderLock&& other) noexcept;
    GameFolderLock& operator=(GameFolderLock&& other) noexcept;
    ~GameFolderLock();

private:
    struct Held;
    explicit GameFolderLock(std::unique_ptr<Held> held);

    std::unique_ptr<Held> held;
};

} // namespace velkaro
