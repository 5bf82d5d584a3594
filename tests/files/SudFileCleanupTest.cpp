// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
// What a save clears away after itself: only the temporary files that a killed save of this
// program can have left, and never at the cost of the save.

#include "board/SudWriter.h"
#include "files/FileError.h"
#include "files/SudFile.h"
#include "support/LockHolder.h"
#include "support/TempDir.h"

#include <cerrno>
#include <dirent.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

using namespace velkaro;
using namespace velkaro::testing;
namespace fs = std::filesystem;

namespace {
// How many more listings of a folder entry succeed before each one fails with EIO, as a
// failing disk makes them; negative while no failure is injected.
int readdirsBeforeFailure = -1;
// Every listing of a folder entry, failed or not.
int readdirCalls = 0;

// Injects the failure for as long as it lives.
class FailingListings {
public:
    explicit FailingListings(int succeedFirst) { readdirsBeforeFailure = succeedFirst; }
    ~FailingListings() { readdirsBeforeFailure = -1; }
    FailingListings(const FailingListings&) = delete;
    FailingListings& operator=(const FailingListings&) = delete;
};
} // namespace

// Takes the place of the C library's, for this program and the libraries it loads.
extern "C" dirent* readdir(DIR* listing) {
    using Readdir = dirent* (*)(DIR*);
    static const auto real = reinterpret_cast<Readdir>(::dlsym(RTLD_NEXT, "readdir"));
    ++readdirCalls;
    if (readdirsBeforeFailure == 0) {
        errno = EIO;
        return nullptr;
    }
    if (readdirsBeforeFailure > 0) {
        --readdirsBeforeFailure;
    }
    return real(listing);
}

namespace {

Position samplePosition() {
    Position position;
    position.texts[cellIndex({0, 2})] = "7";
    return position;
}

enum class Kind { File, Folder, LinkToFile };

struct Leftover {
    const char* name; // after the prefix of autosave.sud's temporary files
    Kind kind;
    bool removed;
};

constexpr Leftover Leftovers[] = {
    {"123.tmp", Kind::File, true},         {"0.tmp", Kind::File, true},
    {"999999999.tmp", Kind::File, true},   {"my notes.tmp", Kind::File, false},
    {"1234567890.tmp", Kind::File, false}, {".tmp", Kind::File, false},
    {"12a.tmp", Kind::File, false},        {"123.tmp.bak", Kind::File, false},
    {"drafts.tmp", Kind::Folder, false},   {"456.tmp", Kind::Folder, false},
    {"789.tmp", Kind::LinkToFile, false},
};

TEST(SaveCleanup, RemovesOnlyFilesNamedAsItsTemporariesAre) {
    TempDir dir;
    const fs::path file = dir / "autosave.sud";
    const std::string prefix = SudFile::temporaryPrefix(file);
    writeBytes(dir / "notes.txt", "mine");
    for (const Leftover& leftover : Leftovers) {
        const fs::path path = dir / (prefix + leftover.name);
        switch (leftover.kind) {
        case Kind::File:
            writeBytes(path, "partial");
            break;
        case Kind::Folder:
            fs::create_directory(path);
            break;
        case Kind::LinkToFile:
            fs::create_symlink(dir / "notes.txt", path);
            break;
        }
    }
    SudFile::write(file, samplePosition());
    for (const Leftover& leftover : Leftovers) {
        EXPECT_EQ(!fs::exists(fs::symlink_status(dir / (prefix + leftover.name))), leftover.removed)
            << leftover.name;
    }
    EXPECT_EQ(readBytes(dir / "notes.txt"), "mine");
}

// A save told that the leftovers are gone does not list the folder for them, and leaves
// what it finds there alone.
TEST(SaveCleanup, ASaveThatKeepsLeftoversDoesNotListTheFolder) {
    TempDir dir;
    const fs::path file = dir / "autosave.sud";
    const fs::path leftover = dir / (SudFile::temporaryPrefix(file) + "123.tmp");
    writeBytes(leftover, "partial");
    for (int i = 0; i < 100; ++i) {
        writeBytes(dir / ("puzzle" + std::to_string(i) + ".sud"), "x");
    }
    readdirCalls = 0;
    SudFile::write(file, samplePosition(), SudFile::Leftovers::Keep);
    EXPECT_EQ(readdirCalls, 0);
    EXPECT_TRUE(fs::exists(leftover));
    EXPECT_EQ(readBytes(file), formatSudFile(file.native(), samplePosition()));
    SudFile::write(file, samplePosition(), SudFile::Leftovers::Remove);
    EXPECT_GT(readdirCalls, 100) << "the listing is what is counted";
    EXPECT_FALSE(fs::exists(leftover));
}

// Once the new file has taken the old one's place the save has succeeded, whatever the
// clean-up after it meets.
TEST(SaveCleanup, AFolderListingThatFailsDoesNotFailTheSave) {
    TempDir dir;
    const fs::path file = dir / "autosave.sud";
    writeBytes(file, "h\r\n" + std::string(81, '1') + "\r\n");
    for (const char* name : {"a.sud", "b.sud", "c.sud"}) {
        writeBytes(dir / name, "x");
    }
    for (const int succeedFirst : {0, 1, 3}) {
        std::string failure;
        {
            const FailingListings failing(succeedFirst);
            try {
                SudFile::write(file, samplePosition());
            } catch (const std::exception& error) {
                failure = error.what();
            }
        }
        EXPECT_EQ(failure, "") << "after " << succeedFirst << " entries";
        EXPECT_EQ(readBytes(file), formatSudFile(file.native(), samplePosition()));
    }
}

} // namespace
