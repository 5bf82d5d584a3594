// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "launcher/FileStatus.h"

#include "launcher/Refusal.h"

#include <cstdio>
#include <grp.h>
#include <pwd.h>
#include <string_view>

namespace velkaro::launcher {

namespace {

// The name of a user or group, or nothing for one that the user database does not know.
std::string userName(uid_t user) {
    const passwd* entry = getpwuid(user);
    return entry ? std::string(entry->pw_name) : std::string();
}

std::string groupName(gid_t group) {
    const struct group* entry = getgrgid(group);
    return entry ? std::string(entry->gr_name) : std::string();
}

} // namespace

FileStatus FileStatus::of(const std::string& path) {
    struct stat status {};
    // A final "/" makes the system follow a link, as it does to judge a folder where a
    // link to it leads.
    if (lstat(path.c_str(), &status) != 0) {
        throw Refusal("what " + path + " are cannot be read");
    }
    return FileStatus(status);
}

FileStatus FileStatus::ofOpen(int descriptor, const std::string& path) {
    struct stat status {};
    if (fstat(descriptor, &status) != 0) {
        throw Refusal("what " + path + " are cannot be read");
    }
    return FileStatus(status);
}

bool FileStatus::sameFileAs(const FileStatus& other) const {
    return status.st_dev == other.status.st_dev && status.st_ino == other.status.st_ino;
}

bool FileStatus::sameContentAs(const FileStatus& other) const {
    return status.st_size == other.status.st_size &&
           status.st_mtim.tv_sec == other.status.st_mtim.tv_sec &&
           status.st_mtim.tv_nsec == other.status.st_mtim.tv_nsec;
}

std::string FileStatus::changeTime() const {
    char text[48];
    std::snprintf(text, sizeof text, "%lld.%09ld", static_cast<long long>(status.st_mtim.tv_sec),
                  static_cast<long>(status.st_mtim.tv_nsec));
    return text;
}

bool FileStatus::openToOthers() const {
    if (status.st_mode & S_IWOTH) {
        return true;
    }
    if (!(status.st_mode & S_IWGRP)) {
        return false;
    }
    // By name only when it matters, since names are looked up in the user database.
    const std::string owner = userName(status.st_uid);
    return owner.empty() || groupName(status.st_gid) != owner;
}

bool FileStatus::sharedFolder(uid_t player) const {
    if (status.st_uid != player && status.st_uid != 0) {
        return true;
    }
    if (status.st_mode & S_ISVTX) {
        return false;
    }
    return openToOthers();
}

} // namespace velkaro::launcher
