// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "files/SudFile.h"

#include "board/SudWriter.h"
#include "files/FileError.h"
#include "support/FailureOf.h"
#include "support/LockHolder.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace velkaro;
using namespace velkaro::testing;
namespace fs = std::filesystem;

namespace {

// Only the first cell is marked given; the other two carry text alone, so a round trip has both
// kinds of filled cell, and 78 empty ones, to bring back.
Position samplePosition() {
    Position position;
    position.given[cellIndex({0, 0})] = 1;
    position.texts[cellIndex({0, 0})] = "5";
    position.texts[cellIndex({0, 1})] = "3";
    position.texts[cellIndex({7, 4})] = "8";
    return position;
}

// The header's path as a save writes it, for a path of plain ASCII letters.
std::string headerPathOf(const fs::path& path) {
#ifdef _WIN32
    // A native path is made of wide characters on Windows, so it has to be converted to a narrow
    // string before it can be compared with the file's bytes. That conversion depends on the
    // system's encoding, hence the limit to ASCII.
    return path.string();
#else
    return path.native();
#endif
}

#ifndef _WIN32
// Follows links, since stat does, and drops the file type: a regular file's 0100640 comes back as
// 0640. The mask is 07777 rather than 0777 so that the set-id and sticky bits stay visible to the
// tests.
int modeOf(const fs::path& path) {
    struct stat status {};
    ::stat(path.c_str(), &status);
    return static_cast<int>(status.st_mode & 07777);
}
#endif

TEST(SudFile, WritesTheFileAndReadsItBack) {
    TempDir dir;
    const fs::path file = dir / "game.sud";
    SudFile::write(file, samplePosition());
    EXPECT_EQ(readBytes(file), formatSudFile(headerPathOf(file), samplePosition()));
    EXPECT_EQ(SudFile::read(file), samplePosition());
}

#ifndef _WIN32
TEST(SudFile, ReplacesAnExistingFileKeepingItsPermissions) {
    TempDir dir;
    const fs::path file = dir / "game.sud";
    // Mode 0640 is neither the 0644 that a new file gets under the common umask 022 nor the 0600
    // of a typical temporary file, so finding it again after the save means it was carried over
    // from the old file.
    writeBytes(file, "old header\r\n" + std::string(500, '9'));
    ::chmod(file.c_str(), 0640);
    SudFile::write(file, samplePosition());
    EXPECT_EQ(SudFile::read(file), samplePosition());
    EXPECT_EQ(modeOf(file), 0640);
    // The directory iterator skips "." and "..", so a count of 1 is the game alone.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path())) {
        ++entries;
    }
    EXPECT_EQ(entries, 1) << "no temporary file is left beside it";
}

TEST(SudFile, TheNewFileNeverCarriesSetIdBits) {
    TempDir dir;
    const fs::path file = dir / "game.sud";
    writeBytes(file, "h\r\n");
    ASSERT_EQ(::chmod(file.c_str(), 06754), 0);
    // The system may quietly drop a set-id bit on chmod, for instance when the file's group is not
    // one of the caller's. Without this check the test could pass with no bits there to strip.
    // 06754 is set-user-ID (04000) and set-group-ID (02000) on top of 0754.
    ASSERT_EQ(modeOf(file), 06754);
    SudFile::write(file, samplePosition());
    EXPECT_EQ(modeOf(file), 0754);
}

// Paths that reach their file through the player's own links, folders named "." and "..",
// and what is no file at all: each is read and written where the system itself would.
TEST(SudFile, PathsAreFollowedNameByNameAsTheSystemWould) {
    TempDir dir;
    fs::create_directories(dir / "real" / "deep");
    fs::create_directory_symlink("real", dir / "relative");
    fs::create_directory_symlink(dir / "real", dir / "absolute");
    // A relative target starts from the folder that holds the link: from real, ".." leads to the
    // top folder and "real/deep" down again.
    fs::create_directory_symlink("../real/deep", dir / "real" / "up-and-down");
    fs::create_symlink("chain-2", dir / "chain-1");
    fs::create_symlink("real/deep/game.sud", dir / "chain-2");
    fs::create_symlink("self", dir / "self");
    // The fourth path shows the walk: real, stay, back to the top folder, through the link
    // relative into real again, then deep. The link self points to itself and never resolves, as
    // the last name or on the way. The last four paths end in a folder, which is neither read nor
    // replaced.
    const struct {
        fs::path path;
        fs::path lands; // where the save puts the file, empty when it fails
        const char* failure;
    } cases[] = {
        {dir / "relative" / "a.sud", dir / "real" / "a.sud", ""},
        {dir / "absolute" / "b.sud", dir / "real" / "b.sud", ""},
        {dir / "real" / "up-and-down" / "c.sud", dir / "real" / "deep" / "c.sud", ""},
        {dir / "real" / "." / ".." / "relative" / "deep" / "d.sud", dir / "real" / "deep" / "d.sud",
         ""},
        {dir / "chain-1", dir / "real" / "deep" / "game.sud", ""},
        {dir / "self", {}, "Invalid filename"},
        {dir / "self" / "e.sud", {}, "Invalid filename"},
        {dir / "real" / "", {}, "File access denied"},
        {dir / "real" / ".", {}, "File access denied"},
        {dir / "real" / "..", {}, "File access denied"},
        {fs::path("/"), {}, "File access denied"},
    };
    // The end of the chain exists before the save, so that chain-1 leads to a real file; the other
    // saves that succeed each create theirs.
    writeBytes(dir / "real" / "deep" / "game.sud", "h\n");
    for (const auto& c : cases) {
        EXPECT_EQ(failureOf([&] { SudFile::write(c.path, samplePosition()); }), c.failure)
            << c.path;
        if (!c.lands.empty()) {
            // The bytes are read where the file landed, but the header holds the path as the
            // caller gave it, with its links and dots unresolved.
            EXPECT_EQ(readBytes(c.lands), formatSudFile(c.path.native(), samplePosition()))
                << c.path;
            // Reading comes after the write because most of these files do not exist until the
            // save has made them.
            EXPECT_EQ(failureOf([&] { SudFile::read(c.path); }), "") << c.path;
        } else {
            EXPECT_EQ(failureOf([&] { SudFile::read(c.path); }), c.failure) << c.path;
        }
    }
    EXPECT_TRUE(fs::is_symlink(dir / "chain-1"));
    EXPECT_TRUE(fs::is_symlink(dir / "chain-2"));
}

TEST(SudFile, ReplacesTheTargetOfALinkAndKeepsTheLink) {
    TempDir dir;
    const fs::path real = dir / "real.sud";
    const fs::path link = dir / "link.sud";
    writeBytes(real, "h\n" + std::string(81, '0'));
    fs::create_symlink(real, link);
    SudFile::write(link, samplePosition());
    EXPECT_TRUE(fs::is_symlink(link));
    // Read through the real path, not the link, to show that the new content reached the target.
    EXPECT_EQ(SudFile::read(real), samplePosition());
}

TEST(SudFile, ReplacesALinkToADeviceRatherThanTheDevice) {
    TempDir dir;
    const fs::path link = dir / "autosave.sud";
    fs::create_symlink("/dev/null", link);
    SudFile::write(link, samplePosition());
    EXPECT_FALSE(fs::is_symlink(link));
    EXPECT_EQ(SudFile::read(link), samplePosition());
    // Run as root, a save that renamed its new file onto the link's target could put a regular
    // file in the device's place.
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

#endif

TEST(SudFile, ASaveRemovesWhatKilledSavesLeftBehindButNotASaveInProgress) {
    TempDir dir;
    const fs::path file = dir / "autosave.sud";
    const fs::path abandoned = dir / (SudFile::temporaryPrefix(file) + "123.tmp");
    const fs::path inProgress = dir / (SudFile::temporaryPrefix(file) + "456.tmp");
    // Shaped like a leftover, but named for another game, so a save of autosave.sud has to pass it
    // by.
    const fs::path unrelated = dir / ".other.sud.789.tmp";
    for (const auto& path : {abandoned, inProgress, unrelated}) {
        writeBytes(path, "partial");
    }
    // All three files hold the same bytes, so the lock is what sets this one apart from the
    // abandoned one. The holder has to live until after the save.
    const LockHolder writer(inProgress, LockHolder::Mode::Writer);
    SudFile::write(file, samplePosition());
    EXPECT_FALSE(fs::exists(abandoned));
    EXPECT_TRUE(fs::exists(inProgress));
    EXPECT_TRUE(fs::exists(unrelated));
}

TEST(SudFile, ReadsAHugeHeaderLineWithoutKeepingIt) {
    TempDir dir;
    const fs::path file = dir / "big.sud";
    {
        // Sixteen blocks of 1 MiB make a 16 MiB header with no line break in it. The board line
        // that follows is a 7 and 80 zeros, 81 cells in all. The inner scope closes the stream, so
        // everything is in the file before it is read.
        std::ofstream out(file, std::ios::binary);
        const std::string block(1 << 20, 'h');
        for (int i = 0; i < 16; ++i) {
            out << block;
        }
        out << "\r\n7" << std::string(80, '0') << "\r\n";
    }
    Position expected;
    // The zeros stand for empty cells, so they leave the rest of the position as it is by default.
    expected.texts[cellIndex({0, 0})] = "7";
    EXPECT_EQ(SudFile::read(file), expected);
}

#ifndef _WIN32
TEST(SudFile, ReadingFailsWithTheMessageOfTheCause) {
    TempDir dir;
    fs::create_directory(dir / "folder.sud");
    ::mkfifo((dir / "fifo.sud").c_str(), 0600);
    writeBytes(dir / "plain", "x");
    // A missing file and a missing folder on the way give different messages, and a plain file
    // used as a folder counts as the latter. An ordinary open of the fifo would wait for a writer,
    // and /dev/zero never ends or breaks a line, so both must be turned down without reading on.
    const struct {
        fs::path path;
        const char* message;
    } cases[] = {
        {dir / "missing.sud", "File not found"},
        {dir / "no-such-folder" / "game.sud", "Invalid filename"},
        {dir / "plain" / "game.sud", "Invalid filename"},
        {dir / "folder.sud", "File access denied"},
        {dir / "fifo.sud", "File access denied"},
        {"/dev/zero", "File access denied"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(failureOf([&] { SudFile::read(c.path); }), c.message) << c.path;
    }
}

#endif

TEST(SudFile, WritingFailsWithTheMessageOfTheCause) {
    TempDir dir;
    fs::create_directory(dir / "folder.sud");
    // A missing file is no failure here, unlike in reading, since a save creates it; a missing
    // folder is not created.
    const struct {
        fs::path path;
        const char* message;
    } cases[] = {
        {dir / "no-such-folder" / "game.sud", "Invalid filename"},
        {dir / "folder.sud", "File access denied"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(failureOf([&] { SudFile::write(c.path, samplePosition()); }), c.message)
            << c.path;
    }
    EXPECT_TRUE(fs::is_directory(dir / "folder.sud"));
}

TEST(SudFile, AFileLockedByAnotherProgramCannotBeReadOrReplaced) {
    TempDir dir;
    const fs::path file = dir / "held.sud";
    const std::string content = "h\r\n" + std::string(81, '1') + "\r\n";
    writeBytes(file, content);
    {
        // A writer's lock shuts out readers and saves alike; the reader's lock further down shuts
        // out saves only. Each holder lives in its own scope, so its lock is gone before the next
        // step.
        const LockHolder writer(file, LockHolder::Mode::Writer);
        EXPECT_EQ(failureOf([&] { SudFile::read(file); }), "I/O error 32");
        EXPECT_EQ(failureOf([&] { SudFile::write(file, samplePosition()); }), "I/O error 32");
    }
    EXPECT_EQ(readBytes(file), content);
    {
        const LockHolder reader(file, LockHolder::Mode::Reader);
        EXPECT_EQ(failureOf([&] { SudFile::read(file); }), "") << "readers share the file";
        EXPECT_EQ(failureOf([&] { SudFile::write(file, samplePosition()); }), "I/O error 32");
    }
    // The same save goes through once the locks are released, so they alone caused the refusals.
    EXPECT_EQ(failureOf([&] { SudFile::write(file, samplePosition()); }), "");
}

#ifndef _WIN32
// Root passes every permission check; these run as an unprivileged user.
class UnprivilegedSudFile : public ::testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() == 0) {
            // A skip in SetUp also keeps the test's body from running.
            GTEST_SKIP() << "runs as an unprivileged user in its own test entry";
        }
    }
};

TEST_F(UnprivilegedSudFile, AReadOnlyFileIsReadButNotReplaced) {
    TempDir dir;
    const fs::path file = dir / "autosave.sud";
    const std::string content = "h\r\n" + std::string(81, '2') + "\r\n";
    writeBytes(file, content);
    ::chmod(file.c_str(), 0444);
    EXPECT_EQ(failureOf([&] { SudFile::read(file); }), "");
    // The folder is writable, so the system would allow a rename over the file whatever the file's
    // own mode. The refusal therefore has to come from looking at the file itself.
    EXPECT_EQ(failureOf([&] { SudFile::write(file, samplePosition()); }), "File access denied");
    // A second try must be refused too: the first may not have changed the mode or otherwise
    // cleared the way.
    EXPECT_EQ(failureOf([&] { SudFile::write(file, samplePosition()); }), "File access denied");
    EXPECT_EQ(readBytes(file), content);
}

TEST_F(UnprivilegedSudFile, AnUnwritableFolderTakesNoNewFile) {
    TempDir dir;
    const fs::path readOnly = dir / "autosave.sud";
    const std::string content = "h\r\n" + std::string(81, '3') + "\r\n";
    writeBytes(readOnly, content);
    ::chmod(readOnly.c_str(), 0444);
    ::chmod(dir.path().c_str(), 0555);
    // Both ways are closed: the folder takes no temporary file, and mode 0444 forbids writing in
    // place. For new.sud there is no file to write over at all.
    EXPECT_EQ(failureOf([&] { SudFile::write(readOnly, samplePosition()); }), "File access denied");
    EXPECT_EQ(failureOf([&] { SudFile::write(dir / "new.sud", samplePosition()); }),
              "File access denied");
    EXPECT_EQ(readBytes(readOnly), content);
    EXPECT_FALSE(fs::exists(dir / "new.sud"));
}

// The folder refuses the temporary file, but the file itself may be written: it is written
// over in place, and a longer old content leaves nothing behind.
TEST_F(UnprivilegedSudFile, AWritableFileInAnUnwritableFolderIsWrittenInPlace) {
    TempDir dir;
    const fs::path file = dir / "autosave.sud";
    // The file has to exist before the folder's mode drops to 0555, which stops new entries but
    // not writes to existing files. The old content is 535 bytes, so a save that did not shorten
    // the file would leave a tail for the byte comparison to catch.
    writeBytes(file, "an older and much longer header\r\n" + std::string(500, '3') + "\r\n");
    struct stat before {};
    ::stat(file.c_str(), &before);
    ::chmod(dir.path().c_str(), 0555);
    EXPECT_EQ(failureOf([&] { SudFile::write(file, samplePosition()); }), "");
    EXPECT_EQ(readBytes(file), formatSudFile(file.native(), samplePosition()));
    struct stat after {};
    ::stat(file.c_str(), &after);
    // A temporary file renamed into place would bring its own inode number.
    EXPECT_EQ(after.st_ino, before.st_ino) << "the same file, not a new one";
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path())) {
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

TEST_F(UnprivilegedSudFile, AnUnreadableFileIsDenied) {
    TempDir dir;
    const fs::path file = dir / "secret.sud";
    // Mode 0200 lets the owner write but not read, so the file is found and the failure is one of
    // access, not "File not found".
    writeBytes(file, "h\n1");
    ::chmod(file.c_str(), 0200);
    EXPECT_EQ(failureOf([&] { SudFile::read(file); }), "File access denied");
}

#endif

} // namespace
