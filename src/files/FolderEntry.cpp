// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "files/FolderEntry.h"

#include "files/FileError.h"

#include <cerrno>
#include <climits>
#include <deque>
#include <fcntl.h>
#include <string_view>
#include <unistd.h>

namespace velkaro {

namespace {

// A folder on the way is only looked into, never read: it needs no read permission then.
#if defined(O_PATH)
constexpr int LookupOnly = O_PATH;
#elif defined(O_SEARCH)
constexpr int LookupOnly = O_SEARCH;
#else
// Unlike the other two, this fallback does need read permission on each folder it opens.
constexpr int LookupOnly = O_RDONLY;
#endif

// As many as Linux follows before it gives up with ELOOP.
constexpr int MostLinksFollowed = 40;

// The names of a path in order. A path that names a folder ("/", "a/", "a/.") ends in "."
// so that its last name is that folder itself.
std::deque<std::string> namesOf(std::string_view path) {
    // "/a//b/" gives "a", "b", "."; empty names and inner "." are dropped, while ".." is kept and
    // later opened like any folder. The result is never empty, which resolve relies on when it
    // takes the front name.
    std::deque<std::string> names;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view name = path.substr(start, end - start);
        if (!name.empty() && name != ".") {
            names.emplace_back(name);
        }
        start = end + 1;
    }
    const bool namesFolder = path.ends_with('/') || path.ends_with("/.") || path == ".";
    if (names.empty() || namesFolder) {
        names.emplace_back(".");
    }
    return names;
}

FileDescriptor openStart(std::string_view path) {
    FileDescriptor start(
        ::open(path.starts_with('/') ? "/" : ".", LookupOnly | O_DIRECTORY | O_CLOEXEC));
    if (!start.isOpen()) {
        throw FileError::fromErrno(errno, std::string(path));
    }
    return start;
}

// ENOENT or ENOTDIR before the last name means that a folder is missing, so it is reported as
// PathNotFound, whatever the last name may be.
[[noreturn]] void failOnTheWay(int error, const std::filesystem::path& path) {
    if (error == ENOENT || error == ENOTDIR) {
        throw FileError(FileError::PathNotFound);
    }
    throw FileError::fromErrno(error, path);
}

std::string linkTarget(int folder, const std::string& name) {
    std::string target(PATH_MAX, '\0');
    // readlinkat writes no terminating zero; the returned length alone marks the end of the
    // target.
    const ssize_t length = ::readlinkat(folder, name.c_str(), target.data(), target.size());
    if (length <= 0) {
        throw FileError(FileError::FileNotFound);
    }
    target.resize(static_cast<std::size_t>(length));
    return target;
}

} // namespace

// A link counts as the player's own, or as the folder owner's. In a folder owned by root, root's
// links are followed and another user's are not. If the folder's owner cannot be read, the answer
// is no.
bool FolderEntry::mayFollow(const struct stat& link, int folder) {
    if (link.st_uid == ::geteuid()) {
        return true;
    }
    struct stat owner {};
    return ::fstat(folder, &owner) == 0 && owner.st_uid == link.st_uid;
}

// Walks the path name by name, keeping a descriptor of the folder reached so far, so each lookup
// is relative to a folder already open. Links are expanded here, not by the system, so that
// mayFollow can judge each one. lastLink affects only the final name.
FolderEntry FolderEntry::resolve(const std::filesystem::path& path, LastLink lastLink) {
    if (path.empty()) {
        throw FileError(FileError::FileNotFound);
    }
    std::deque<std::string> pending = namesOf(path.native());
    FolderEntry entry;
    entry.folderDescriptor = openStart(path.native());
    int linksFollowed = 0;
    // Puts what the link says in place of its name; an absolute target starts over at "/".
    const auto follow = [&](const std::string& name) {
        // The count covers the whole walk, so a link to itself ends here at the 41st step.
        if (++linksFollowed > MostLinksFollowed) {
            throw FileError(FileError::PathNotFound);
        }
        const std::string target = linkTarget(entry.folder(), name);
        if (target.starts_with('/')) {
            entry.folderDescriptor = openStart(target);
        }
        std::deque<std::string> names = namesOf(target);
        // With "f" still pending, a link to "d/e" leaves "d", "e", "f". A relative target
        // continues from the folder that holds the link.
        pending.insert(pending.begin(), names.begin(), names.end());
    };

    while (true) {
        const std::string name = std::move(pending.front());
        pending.pop_front();
        // Names remain, so this one must be a folder or a link to one.
        if (!pending.empty()) {
            FileDescriptor next(::openat(entry.folder(), name.c_str(),
                                         LookupOnly | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (next.isOpen()) {
                entry.folderDescriptor = std::move(next);
                continue;
            }
            // Saved first, because the fstatat below may overwrite errno.
            const int error = errno;
            struct stat link {};
            // Depending on the system, opening a link with these flags fails with ENOTDIR or
            // ELOOP. A plain file gives ENOTDIR too, so only the status tells them apart.
            const bool isLink =
                (error == ENOTDIR || error == ELOOP) &&
                ::fstatat(entry.folder(), name.c_str(), &link, AT_SYMLINK_NOFOLLOW) == 0 &&
                S_ISLNK(link.st_mode);
            if (!isLink) {
                failOnTheWay(error, path);
            }
            if (!mayFollow(link, entry.folder())) {
                throw FileError(FileError::AccessDenied);
            }
            follow(name);
            continue;
        }

        struct stat status {};
        if (::fstatat(entry.folder(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            // A missing last name is no error: the entry comes back without found set, and a save
            // can create the file there.
            if (errno != ENOENT) {
                throw FileError::fromErrno(errno, path);
            }
            entry.entryName = name;
            return entry;
        }
        if (S_ISLNK(status.st_mode) && lastLink == LastLink::Follow) {
            if (mayFollow(status, entry.folder())) {
                entry.throughLink = true;
                follow(name);
                continue;
            }
            // The link is not followed; the entry describes the link itself, and the caller
            // decides what to do.
            entry.foreignLink = true;
        }
        entry.entryName = name;
        entry.entryStatus = status;
        entry.found = true;
        return entry;
    }
}

} // namespace velkaro
