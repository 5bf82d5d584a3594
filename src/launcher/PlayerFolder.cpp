// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "launcher/PlayerFolder.h"

#include "files/FileDescriptor.h"
#include "launcher/GameCopy.h"
#include "launcher/Installation.h"
#include "launcher/Refusal.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velkaro::launcher {

namespace {

constexpr const char* FolderName = "velkaro";

std::string parentOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

bool isFolder(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool isLink(const std::string& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

// Makes a folder and the folders above it that are missing, as mkdir -p does.
bool makeFolders(const std::string& path) {
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string upTo = path.substr(0, slash);
        if (mkdir(upTo.c_str(), 0777) != 0 && errno != EEXIST) {
            return false;
        }
        if (slash == std::string::npos) {
            return isFolder(path);
        }
    }
}

void refuseSharedFolder(const std::string& path, const FileStatus& status, uid_t player) {
    if (status.sharedFolder(player)) {
        throw Refusal(path + " may be changed by other users, who could put a program of theirs in "
                             "place of the game; set XDG_DATA_HOME to a folder of your own");
    }
}

// A folder named through a symbolic link is judged where the link leads, and the link by
// who could have put it there or could put another in its place: it must be the player's
// or root's, in a folder that nobody else may change.
void checkLinkToFolder(const std::string& link, uid_t player) {
    const std::string holder = parentOf(link);
    const FileStatus linkStatus = FileStatus::of(link);
    const FileStatus holderStatus = FileStatus::of(holder + "/");
    if ((linkStatus.owner() != player && linkStatus.owner() != 0) ||
        holderStatus.sharedFolder(player)) {
        throw Refusal(link +
                      " is a link that may be changed by other users, who could lead it to a "
                      "program of theirs in place of the game; set XDG_DATA_HOME to a folder of "
                      "your own");
    }
}

FileDescriptor openFolder(int at, const std::string& name) {
    return FileDescriptor(openat(at, name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
}

} // namespace

PlayerFolder PlayerFolder::enter(const std::string& parent, const Installation& installation) {
    if (!isFolder(parent) && !makeFolders(parent)) {
        throw Refusal(parent + " cannot be made");
    }
    const uid_t player = geteuid();
    if (isLink(parent)) {
        checkLinkToFolder(parent, player);
    }
    PlayerFolder folder(parent + "/" + FolderName, installation.checkedGame());
    folder.enterFrom(parent);
    if (!folder.copyIsCurrent()) {
        GameCopy::refresh(installation.gameProgram(), folder.name());
    }
    return folder;
}

void PlayerFolder::enterFrom(const std::string& parent) {
    const FileDescriptor above = openFolder(AT_FDCWD, parent);
    if (!above.isOpen()) {
        throw Refusal(parent + " cannot be entered");
    }
    refuseSharedFolder(parent, FileStatus::ofOpen(above.get(), parent), player);

    struct stat entry {};
    const bool exists = fstatat(above.get(), FolderName, &entry, AT_SYMLINK_NOFOLLOW) == 0;
    const bool throughLink = exists && S_ISLNK(entry.st_mode);
    if (throughLink && entry.st_uid != player) {
        throw Refusal(folder +
                      " is a link that belongs to someone else; remove it and start again");
    }
    // Another launcher of the player's may make it at the same moment.
    const bool made = !exists && mkdirat(above.get(), FolderName, 0700) == 0;
    if (!exists && !made && errno != EEXIST) {
        throw Refusal(folder + " cannot be made");
    }
    const FileDescriptor own = openFolder(above.get(), FolderName);
    if (!own.isOpen()) {
        throw Refusal(errno == ENOTDIR || errno == ENOENT || errno == ELOOP
                          ? folder + " is not a folder; remove it and start again"
                          : folder + " cannot be entered");
    }
    if (fchdir(own.get()) != 0) {
        throw Refusal(folder + " cannot be entered");
    }
    const FileStatus status = FileStatus::ofOpen(own.get(), folder);
    if (status.owner() != player) {
        throw Refusal(folder + " belongs to someone else; remove it and start again");
    }
    if (throughLink) {
        // Where the link leads, the folder that holds it is the one to judge.
        char here[PATH_MAX];
        const std::string holder = getcwd(here, sizeof here) ? parentOf(here) : folder + "/..";
        refuseSharedFolder(holder, FileStatus::of("../"), player);
    }
    if (faccessat(AT_FDCWD, ".", W_OK, 0) != 0) {
        throw Refusal(folder + " may not be written to");
    }
    // A copy of the game is trusted by its size and time of change only in a folder that
    // nobody else could write to.
    if (!made) {
        if (status.permissions() & (S_IWGRP | S_IWOTH)) {
            if (fchmodat(AT_FDCWD, ".", status.permissions() & ~(S_IWGRP | S_IWOTH), 0) != 0) {
                throw Refusal(folder + " cannot be closed to other users");
            }
        } else {
            closed = true;
        }
    }
}

bool PlayerFolder::copyIsCurrent() const {
    if (!closed || !GameCopy::isThere()) {
        return false;
    }
    struct stat copy {};
    if (fstatat(AT_FDCWD, FolderName, &copy, AT_SYMLINK_NOFOLLOW) != 0) {
        return false;
    }
    const FileStatus status(copy);
    return status.owner() == player && !(status.permissions() & (S_IWGRP | S_IWOTH)) &&
           status.sameContentAs(installed);
}

} // namespace velkaro::launcher
