// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "files/FileDescriptor.h"
#include "files/GameFolderLock.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>

namespace velkaro {

struct GameFolderLock::Held {
    FileDescriptor file;
};

namespace {
std::system_error lockError(int error, const std::filesystem::path& lockFile) {
    return std::system_error(error, std::generic_category(), lockFile.string());
}
} // namespace

std::optional<GameFolderLock> GameFolderLock::tryTake(const std::filesystem::path& folder,
                                                      const std::filesystem::path& playersFolder) {
    // The key's colon is no character for a file name everywhere; the numbers are the key.
    std::string name = keyOf(folder);
    if (name.empty()) {
        throw lockError(errno, folder);
    }
    std::replace(name.begin(), name.end(), ':', '-');
    const std::filesystem::path lockFile = playersFolder / ("velkaro-" + name + ".lock");
    // The file stays when the game ends: taking it away would let a start that opened it
    // just before and one that made it anew both hold a lock.
    FileDescriptor opened(
        ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW, 0600));
    if (!opened.isOpen()) {
        throw lockError(errno, lockFile);
    }
    if (::flock(opened.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            return std::nullopt;
        }
        throw lockError(errno, lockFile);
    }
    return GameFolderLock(std::make_unique<Held>(Held{std::move(opened)}));
}

std::string GameFolderLock::keyOf(const std::filesystem::path& folder) {
    // The lock belongs to the folder's inode, not to one of its names.
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0) {
        return {};
    }
    return std::to_string(status.st_dev) + ':' + std::to_string(status.st_ino);
}

GameFolderLock::GameFolderLock(std::unique_ptr<Held> held)
    : held(std::move(held)) {}
GameFolderLock::GameFolderLock(GameFolderLock&& other) noexcept = default;
GameFolderLock& GameFolderLock::operator=(GameFolderLock&& other) noexcept = default;
GameFolderLock::~GameFolderLock() = default;

} // namespace velkaro
