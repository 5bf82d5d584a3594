// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#ifdef _WIN32
#include <memory>
#else
#include "files/FileDescriptor.h"
#endif

namespace velkaro {

// One game per game folder: the game that runs there holds its folder's lock, and the
// system lets go of it when that process ends, however it ends, so that a game that was
// killed blocks no later start. On POSIX systems it is an flock on the folder itself, which
// every path to the folder shares; on Windows a named mutex of the folder's full path.
class GameFolderLock {
public:
    // Empty when another running game holds the folder. A folder that cannot be locked at
    // all (one the player may not read, a file system without locks) gives a lock that
    // holds nothing.
    static std::optional<GameFolderLock> tryTake(const std::filesystem::path& folder);

    // Names the folder the way the lock tells folders apart, the same for every path to it;
    // empty when the folder is not there to ask.
    static std::string keyOf(const std::filesystem::path& folder);

    bool holdsTheFolder() const;

private:
    GameFolderLock() = default;

#ifdef _WIN32
    struct HandleCloser {
        void operator()(void* handle) const;
    };
    std::unique_ptr<void, HandleCloser> mutex;
#else
    FileDescriptor folder;
#endif
};

} // namespace velkaro
