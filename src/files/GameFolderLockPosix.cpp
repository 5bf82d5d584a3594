// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "files/GameFolderLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

namespace velkaro {

std::optional<GameFolderLock> GameFolderLock::tryTake(const std::filesystem::path& folder) {
    GameFolderLock lock;
    FileDescriptor opened(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY));
    if (!opened.isOpen()) {
        return lock;
    }
    if (::flock(opened.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            return std::nullopt;
        }
        return lock;
    }
    lock.folder = std::move(opened);
    return lock;
}

std::string GameFolderLock::keyOf(const std::filesystem::path& folder) {
    // The lock belongs to the folder's inode, not to one of its names.
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0) {
        return {};
    }
    return std::to_string(status.st_dev) + ':' + std::to_string(status.st_ino);
}

bool GameFolderLock::holdsTheFolder() const {
    return folder.isOpen();
}

} // namespace velkaro
