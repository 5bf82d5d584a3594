// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "launcher/GameCopy.h"

#include "files/FileDescriptor.h"
#include "launcher/Refusal.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velkaro::launcher {

namespace {

// Brings the game in the current folder up to date with the installed one. The content goes to a
// temporary file, which is then renamed over the old copy, so a failure midway leaves the old copy
// whole. If that copy can still be run, a failed refresh is just a warning; otherwise it is a
// Refusal. The caller must have entered the player's folder first, since names here are relative
// and the folder's name serves messages alone.
constexpr const char* CopyName = "velkaro";

// A file being written in the current folder under a name of its own, removed unless it
// is put in place.
class TemporaryFile {
public:
    TemporaryFile()
        : name(uniqueName()) {}
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (!placed) {
            unlinkat(AT_FDCWD, name.c_str(), 0);
        }
    }

    const std::string& path() const { return name; }
    bool putInPlaceOf(const char* target) {
        // The rename replaces the target in one step. Afterwards the temporary name is gone, so
        // the destructor has nothing to remove.
        placed = renameat(AT_FDCWD, name.c_str(), AT_FDCWD, target) == 0;
        return placed;
    }

private:
    static std::string uniqueName() {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        // The process number keeps launchers running at once apart: process 1234 at 100000 ns gets
        // ".velkaro.1234.1696".
        return ".velkaro." + std::to_string(getpid()) + "." + std::to_string(now.tv_nsec % 32768);
    }

    std::string name;
    bool placed = false;
};

// Without this, a write beyond the player's file size limit would end the launcher by
// SIGXFSZ instead of failing as a full disk does.
class FileSizeSignalIgnored {
public:
    FileSizeSignalIgnored()
        : previous(std::signal(SIGXFSZ, SIG_IGN)) {}
    FileSizeSignalIgnored(const FileSizeSignalIgnored&) = delete;
    FileSizeSignalIgnored& operator=(const FileSizeSignalIgnored&) = delete;
    // An ignored signal stays ignored in a program started by exec, so the game would inherit the
    // setting if it were not put back.
    ~FileSizeSignalIgnored() { std::signal(SIGXFSZ, previous); }

private:
    void (*previous)(int);
};

bool copyContent(int from, int to, off_t size) {
    off_t left = size;
    while (left > 0) {
        const ssize_t copied =
            copy_file_range(from, nullptr, to, nullptr, static_cast<std::size_t>(left), 0);
        if (copied < 0 && errno == EINTR) {
            continue;
        }
        // Falling back is possible only while nothing has been copied, with both files still at
        // their start; a later error fails the whole copy.
        if (copied < 0 &&
            (errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP || errno == EINVAL) &&
            left == size) {
            break;
        }
        // Zero means the source ended before the size that was measured, so the copy would be
        // incomplete.
        if (copied <= 0) {
            return false;
        }
        left -= copied;
    }
    if (left == 0) {
        return true;
    }
    // Where the system cannot copy between these files itself.
    char buffer[1 << 16];
    while (true) {
        const ssize_t read = ::read(from, buffer, sizeof buffer);
        if (read < 0 && errno == EINTR) {
            continue;
        }
        if (read <= 0) {
            return read == 0;
        }
        // A write may take only part of the buffer: after 40000 of 65536 bytes, the next one
        // starts at offset 40000.
        for (ssize_t done = 0; done < read;) {
            const ssize_t written = write(to, buffer + done, static_cast<std::size_t>(read - done));
            if (written < 0 && errno == EINTR) {
                continue;
            }
            if (written <= 0) {
                return false;
            }
            done += written;
        }
    }
}

// The copy is the player's alone, and keeps the installed game's times.
bool copyInto(const std::string& installed, const TemporaryFile& temporary) {
    const FileDescriptor source(open(installed.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat status {};
    if (!source.isOpen() || fstat(source.get(), &status) != 0) {
        return false;
    }
    FileDescriptor copy(openat(AT_FDCWD, temporary.path().c_str(),
                               O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0700));
    if (!copy.isOpen()) {
        return false;
    }
    const timespec times[2] = {status.st_atim, status.st_mtim};
    // The umask may have taken bits from the mode given to openat, hence fchmod. The times are set
    // after the content, since writing would change them, and PlayerFolder compares the time of
    // change to tell whether the copy is current. Closing counts too, as a write error may show
    // only then.
    return fchmod(copy.get(), 0700) == 0 && copyContent(source.get(), copy.get(), status.st_size) &&
           futimens(copy.get(), times) == 0 && copy.close();
}

} // namespace

void GameCopy::refresh(const std::string& installed, const std::string& folder) {
    struct stat status {};
    // A file cannot be renamed over a folder. A link is not followed here, and the rename would
    // replace the link itself.
    if (fstatat(AT_FDCWD, CopyName, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(status.st_mode)) {
        throw Refusal(folder + "/velkaro is a folder; remove it and start again");
    }
    {
        const FileSizeSignalIgnored ignored;
        TemporaryFile temporary;
        if (copyInto(installed, temporary) && temporary.putInPlaceOf(CopyName)) {
            return;
        }
    }
    if (!isThere()) {
        throw Refusal("the game cannot be copied into " + folder +
                      " (is the disk full?); make room and start again");
    }
    std::fprintf(stderr,
                 "velkaro: the game in %s could not be brought up to date (is the disk full?), "
                 "so the copy there is started; make room to have the installed version\n",
                 folder.c_str());
}

bool GameCopy::isThere() {
    struct stat status {};
    return fstatat(AT_FDCWD, CopyName, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISREG(status.st_mode) && faccessat(AT_FDCWD, CopyName, X_OK, 0) == 0;
}

} // namespace velkaro::launcher
