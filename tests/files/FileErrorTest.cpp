// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "files/FileError.h"

#include "support/TempDir.h"

#include <cerrno>
#include <gtest/gtest.h>

using namespace velkaro;

// Each error is built straight from its number, so the table checks the text alone, without any
// mapping from errno. The last two rows reach the fallback: SharingViolation has a name but no
// sentence of its own and reads "I/O error 32", and 0 gives "I/O error 0".
TEST(FileError, EachKnownCodeHasItsMessage) {
    const struct {
        int code;
        const char* message;
    } cases[] = {
        {FileError::FileNotFound, "File not found"},
        {FileError::PathNotFound, "Invalid filename"},
        {FileError::TooManyOpenFiles, "Too many open files"},
        {FileError::AccessDenied, "File access denied"},
        {FileError::ReadBeyondEnd, "Read beyond end of file"},
        {FileError::DiskFull, "Disk full"},
        {FileError::InvalidNumericInput, "Invalid numeric input"},
        {FileError::SharingViolation, "I/O error 32"},
        {0, "I/O error 0"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(FileError(c.code).what(), c.message);
    }
}

// fromErrno needs the path as well as the error, because ENOENT is the same for a missing file and
// a missing folder. The two ENOENT rows differ only in their path.
TEST(FileError, PlatformErrorsMapOntoTheKnownCodes) {
    velkaro::testing::TempDir dir;
    const auto inDir = dir / "file.sud";
    // "gone" is never created, so here the parent folder is missing, while inDir lacks only the
    // file itself.
    const auto inMissingFolder = dir / "gone" / "file.sud";
    const struct {
        int error;
        std::filesystem::path path;
        const char* message;
    } cases[] = {
        {ENOENT, inDir, "File not found"},
        {ENOENT, inMissingFolder, "Invalid filename"},
        {ENOTDIR, inDir, "Invalid filename"},
        {EMFILE, inDir, "Too many open files"},
        {ENFILE, inDir, "Too many open files"},
        {EACCES, inDir, "File access denied"},
        {EPERM, inDir, "File access denied"},
        {EROFS, inDir, "File access denied"},
        {EISDIR, inDir, "File access denied"},
        {ENOSPC, inDir, "Disk full"},
#ifdef EDQUOT
        {EDQUOT, inDir, "Disk full"},
#endif
        {EFBIG, inDir, "Disk full"},
        {EWOULDBLOCK, inDir, "I/O error 32"},
        // An unmapped error keeps this platform's number, even one that equals a known code.
        {EIO, inDir, "I/O error 5"},
        {EXDEV, inDir, "I/O error 18"},
    };
    for (const auto& c : cases) {
        // The text belongs to a temporary error, which lives until this whole statement ends, so
        // the comparison still reads valid memory.
        EXPECT_STREQ(FileError::fromErrno(c.error, c.path).what(), c.message)
            << "errno " << c.error;
    }
}
