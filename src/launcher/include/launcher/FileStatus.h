// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <sys/stat.h>
#include <sys/types.h>

namespace velkaro::launcher {

// What the launcher judges a file or folder by: its owner, group, mode, size and time of
// change.
class FileStatus {
public:
    explicit FileStatus(const struct stat& status)
        : status(status) {}

    // The status of a path, not following a final symbolic link unless the path ends
    // with "/"; a path that cannot be read ends the launch.
    static FileStatus of(const std::string& path);
    // The status of an open file or folder.
    static FileStatus ofOpen(int descriptor, const std::string& path);

    uid_t owner() const { return status.st_uid; }
    mode_t permissions() const { return status.st_mode & 07777; }
    bool isLink() const { return S_ISLNK(status.st_mode); }
    bool isRegularFile() const { return S_ISREG(status.st_mode); }
    bool isFolder() const { return S_ISDIR(status.st_mode); }
    bool sameFileAs(const FileStatus& other) const;
    // Same size and time of change.
    bool sameContentAs(const FileStatus& other) const;
    // The time of change as seconds and nine decimals, as the stamp of the links records it.
    std::string changeTime() const;

    // Whether someone besides the owner may write to it: others may, or its group may and
    // the group is not the owner's own (a user private group, named as the user).
    bool openToOthers() const;
    // Whether someone besides the player may rename or replace what a folder holds: it
    // belongs to another user (root aside), or others may write to it without the sticky
    // bit, which keeps them to their own entries.
    bool sharedFolder(uid_t player) const;

private:
    struct stat status;
};

} // namespace velkaro::launcher
