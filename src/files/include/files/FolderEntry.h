// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include "files/FileDescriptor.h"

#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace velkaro {

// One name in one folder, reached from a path one name at a time, so that every later call
// works on that very folder and name (openat and its kin) and nobody can swap a link in on
// the way.
//
// A symbolic link is followed only when the player could have planted it: it belongs to the
// player or to the owner of the folder that holds it, the rule Linux applies in sticky
// folders. A link owned by anyone else redirects nothing: in a folder on the way it ends the
// walk with "File access denied", and as the last name it is itself the entry.
class FolderEntry {
public:
    enum class LastLink {
        Follow, // a link that may be followed leads to its target
        Keep,   // the last name is the entry, whatever it is
    };

    // Throws a FileError when a folder on the way is missing, is not a folder, may not be
    // searched, or is reached only through a foreign link.
    static FolderEntry resolve(const std::filesystem::path& path, LastLink lastLink);

    int folder() const { return folderDescriptor.get(); }
    const std::string& name() const { return entryName; }

    bool exists() const { return found; }
    // The entry itself, links not followed; meaningful only when it exists.
    const struct stat& status() const { return entryStatus; }
    bool isRegularFile() const { return found && S_ISREG(entryStatus.st_mode); }
    bool isDirectory() const { return found && S_ISDIR(entryStatus.st_mode); }
    // A link that was not followed because someone else owns it.
    bool isForeignLink() const { return foreignLink; }
    // Whether a link was followed to reach the last name.
    bool reachedThroughLink() const { return throughLink; }

    // Whether the player may trust a link with this status in this folder.
    static bool mayFollow(const struct stat& link, int folder);

private:
    FolderEntry() = default;

    FileDescriptor folderDescriptor;
    std::string entryName;
    struct stat entryStatus {};
    bool found = false;
    bool foreignLink = false;
    bool throughLink = false;
};

} // namespace velkaro
