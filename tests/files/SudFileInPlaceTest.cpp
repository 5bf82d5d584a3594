// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
// A save written over the file in place, in a folder that takes no new file, that the disk
// stops part way: the old game comes back whole.

#include "board/SudWriter.h"
#include "files/FileError.h"
#include "files/SudFile.h"
#include "support/TempDir.h"

#include <algorithm>
#include <cerrno>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace velkaro;
using namespace velkaro::testing;
namespace fs = std::filesystem;

namespace {
// The disk that fills up under one file: after a number of bytes written to it, or at its
// next flush, the system answers ENOSPC once, as a full disk does; a write that runs past
// the room left goes in as far as the room. Everything else, and every call after that one
// failure, reaches the system.
struct DiskFault {
    bool armed = false;
    dev_t device = 0;
    ino_t inode = 0;
    long bytesLeft = -1; // negative: the writes all go in
    bool failFlush = false;
};
DiskFault fault;

bool hitsFault(int descriptor) {
    struct stat status {};
    return fault.armed && ::fstat(descriptor, &status) == 0 && status.st_dev == fault.device &&
           status.st_ino == fault.inode;
}

// For the life of the object, the disk is full under the file.
class FullDisk {
public:
    FullDisk(const fs::path& file, long bytesLeft, bool failFlush) {
        struct stat status {};
        ::stat(file.c_str(), &status);
        fault = DiskFault{true, status.st_dev, status.st_ino, bytesLeft, failFlush};
    }
    ~FullDisk() { fault = DiskFault{}; }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
};

// How much of a write to this descriptor goes in; -1 with errno set when none does.
ssize_t roomFor(int descriptor, size_t count) {
    if (!hitsFault(descriptor) || fault.bytesLeft < 0) {
        return static_cast<ssize_t>(count);
    }
    if (fault.bytesLeft == 0) {
        fault.armed = false;
        errno = ENOSPC;
        return -1;
    }
    const size_t room = std::min(count, static_cast<size_t>(fault.bytesLeft));
    fault.bytesLeft -= static_cast<long>(room);
    return static_cast<ssize_t>(room);
}
} // namespace

// These take the place of the C library's, for this program and the libraries it loads.
extern "C" ssize_t write(int descriptor, const void* bytes, size_t count) {
    using Write = ssize_t (*)(int, const void*, size_t);
    static const auto real = reinterpret_cast<Write>(::dlsym(RTLD_NEXT, "write"));
    const ssize_t room = roomFor(descriptor, count);
    return room < 0 ? room : real(descriptor, bytes, static_cast<size_t>(room));
}

extern "C" ssize_t pwrite(int descriptor, const void* bytes, size_t count, off_t offset) {
    using Pwrite = ssize_t (*)(int, const void*, size_t, off_t);
    static const auto real = reinterpret_cast<Pwrite>(::dlsym(RTLD_NEXT, "pwrite"));
    const ssize_t room = roomFor(descriptor, count);
    return room < 0 ? room : real(descriptor, bytes, static_cast<size_t>(room), offset);
}

extern "C" int fsync(int descriptor) {
    using Fsync = int (*)(int);
    static const auto real = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
    if (hitsFault(descriptor) && fault.failFlush) {
        fault.armed = false;
        errno = ENOSPC;
        return -1;
    }
    return real(descriptor);
}

namespace {

Position positionOf(char digit) {
    Position position;
    position.texts.fill(std::string(1, digit));
    position.given[cellIndex({4, 4})] = 1;
    return position;
}

std::string failureOf(const fs::path& file, const Position& position) {
    try {
        SudFile::write(file, position);
    } catch (const FileError& error) {
        return error.what();
    }
    return "";
}

// Root may add files to any folder, and so never saves in place; this runs as an
// unprivileged user in its own test entry.
class UnprivilegedInPlaceSave : public ::testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() == 0) {
            GTEST_SKIP() << "runs as an unprivileged user in its own test entry";
        }
    }

    // The autosave in a folder that takes no new file, holding the given bytes.
    fs::path autosaveHolding(const std::string& bytes) const {
        const fs::path file = dir / "autosave.sud";
        writeBytes(file, bytes);
        ::chmod(dir.path().c_str(), 0555);
        return file;
    }

    TempDir dir;
};

// Old games shorter and longer than the new content (which is 108 bytes and more, with the
// folder's path in its header); the disk fills after a few bytes, in the middle of the board
// line, near its end, or takes them all and fails at the flush.
TEST_F(UnprivilegedInPlaceSave, AWriteThatStopsPartWayLeavesTheOldGameWhole) {
    const std::string oldGames[] = {
        formatSudFile("short", positionOf('3')),
        "an older and much longer header, as another program wrote it\r\n" + std::string(81, '7') +
            "\r\nand notes after the game\r\n",
    };
    const struct {
        long bytesLeft;
        bool failFlush;
    } faults[] = {{0, false}, {1, false}, {70, false}, {100, false}, {140, false}, {-1, true}};
    for (const std::string& old : oldGames) {
        const fs::path file = autosaveHolding(old);
        const std::string content = formatSudFile(file.native(), positionOf('5'));
        ASSERT_GT(content.size(), 140U);
        for (const auto& disk : faults) {
            std::string failure;
            {
                const FullDisk full(file, disk.bytesLeft, disk.failFlush);
                failure = failureOf(file, positionOf('5'));
            }
            const std::string seen = readBytes(file);
            EXPECT_EQ(failure, "Disk full") << disk.bytesLeft << " bytes of room";
            EXPECT_EQ(seen, old) << disk.bytesLeft << " bytes of room, " << old.size()
                                 << " old bytes: " << seen;
        }
        EXPECT_EQ(failureOf(file, positionOf('5')), "") << "once there is room again";
        EXPECT_EQ(readBytes(file), content);
        ::chmod(dir.path().c_str(), 0755);
    }
}

// Without the old bytes a failed write could not be undone: a file that the player may
// write but not read is not written over in place.
TEST_F(UnprivilegedInPlaceSave, AFileThatCannotBeReadIsNotWrittenOver) {
    const std::string old = formatSudFile("old", positionOf('3'));
    const fs::path file = autosaveHolding(old);
    ::chmod(file.c_str(), 0200);
    EXPECT_EQ(failureOf(file, positionOf('5')), "File access denied");
    ::chmod(file.c_str(), 0600);
    EXPECT_EQ(readBytes(file), old);
}

} // namespace
