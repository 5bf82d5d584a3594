// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
// What only Windows has: the header's path in the ANSI code page and the system's own
// separators, the read-only attribute, a file that another program holds open, and the
// system's calls under a save written in place.
#include "board/SudWriter.h"
#include "files/FileError.h"
#include "files/SudFile.h"
#include "support/FailureOf.h"
#include "support/LockHolder.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <windows.h>

using namespace velkaro;
using namespace velkaro::testing;
namespace fs = std::filesystem;

namespace {

Position samplePosition() {
    Position position;
    position.given[cellIndex({2, 2})] = 1;
    position.texts[cellIndex({2, 2})] = "4";
    position.texts[cellIndex({8, 8})] = "9";
    return position;
}

std::string headerOf(const fs::path& file) {
    const std::string bytes = readBytes(file);
    return bytes.substr(0, bytes.find("\r\n"));
}

std::string fileCount(const fs::path& folder) {
    std::string names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names += entry.path().filename().string() + ' ';
    }
    return names;
}

// The folder as the system names it, with no forward slash that the C++ library may add.
fs::path nativeFolder(const TempDir& dir) {
    std::wstring name = dir.path().native();
    for (wchar_t& c : name) {
        c = c == L'/' ? L'\\' : c;
    }
    return name;
}

TEST(SudFileWindows, TheHeaderNamesThePathAsHandedInTheSystemsForm) {
    TempDir dir;
    const fs::path file = nativeFolder(dir) / L"game.sud";
    SudFile::write(file, samplePosition());
    const std::string expected = "Velkaro Savegame - (" + file.string() + ")";
    EXPECT_EQ(headerOf(file), expected);
    EXPECT_NE(expected.find('\\'), std::string::npos);
    EXPECT_EQ(expected.find('/'), std::string::npos);
    EXPECT_EQ(readBytes(file), formatSudFile(file.string(), samplePosition()));
}

// Western European Windows (code page 1252, the one Wine gives an English locale): "é" is
// one byte, and "Ж", which the code page lacks, the code page's default character.
TEST(SudFileWindows, TheHeaderIsInTheAnsiCodePage) {
    if (GetACP() != 1252) {
        GTEST_SKIP() << "the cases are written for code page 1252, this system has " << GetACP();
    }
    TempDir dir;
    const struct {
        const wchar_t* name;
        const char* inHeader;
    } cases[] = {
        {L"caf\u00e9.sud", "caf\xe9.sud"},
        {L"\u0416uk.sud", "?uk.sud"},
        // Best fit would make a plain "A" of it, the name of another file.
        {L"\u0100.sud", "?.sud"},
        {L"\u20ac.sud", "\x80.sud"},
    };
    for (const auto& c : cases) {
        const fs::path file = nativeFolder(dir) / c.name;
        SudFile::write(file, samplePosition());
        const std::string header = headerOf(file);
        EXPECT_EQ(header.substr(header.size() - std::strlen(c.inHeader) - 1),
                  std::string(c.inHeader) + ")")
            << fs::path(c.name).string();
        EXPECT_EQ(SudFile::read(file), samplePosition());
    }
}

TEST(SudFileWindows, AReadOnlyFileIsReadButNotReplaced) {
    TempDir dir;
    const fs::path file = dir / "autosave.sud";
    const std::string content = "h\r\n" + std::string(81, '2') + "\r\n";
    writeBytes(file, content);
    ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(failureOf([&] { SudFile::read(file); }), "");
    EXPECT_EQ(failureOf([&] { SudFile::write(file, samplePosition()); }), "File access denied");
    EXPECT_EQ(readBytes(file), content);
    EXPECT_EQ(fileCount(dir.path()), "autosave.sud ");
    SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(SudFileWindows, AReplacedFileLeavesNoTemporaryBehind) {
    TempDir dir;
    const fs::path file = dir / "autosave.sud";
    writeBytes(file, "an older and longer header\r\n" + std::string(300, '7') + "\r\n");
    SudFile::write(file, samplePosition());
    EXPECT_EQ(SudFile::read(file), samplePosition());
    EXPECT_EQ(fileCount(dir.path()), "autosave.sud ");
}

// Another program's handle without sharing shuts out reading and writing alike, and the
// file stays as it was; a reader's handle lets reading in.
TEST(SudFileWindows, AFileHeldOpenByAnotherProgramGivesItsErrorCode) {
    TempDir dir;
    const fs::path file = dir / "held.sud";
    const std::string content = "h\r\n" + std::string(81, '1') + "\r\n";
    writeBytes(file, content);
    {
        const LockHolder writer(file, LockHolder::Mode::Writer);
        EXPECT_EQ(failureOf([&] { SudFile::read(file); }), "I/O error 32");
        EXPECT_EQ(failureOf([&] { SudFile::write(file, samplePosition()); }), "I/O error 32");
    }
    EXPECT_EQ(readBytes(file), content);
    EXPECT_EQ(fileCount(dir.path()), "held.sud ");
}

TEST(SudFileWindows, AMissingFolderOrDriveIsAnInvalidFilename) {
    TempDir dir;
    for (const fs::path& path : {dir / "gone" / "game.sud", fs::path(L"Q:\\gone\\game.sud")}) {
        EXPECT_EQ(failureOf([&] { SudFile::write(path, samplePosition()); }), "Invalid filename")
            << path.string();
        EXPECT_EQ(failureOf([&] { SudFile::read(path); }), "Invalid filename") << path.string();
    }
}

// A folder of another user's that takes no new file from this one, holding an autosave that
// this one may read and write (tests/windows/run-unprivileged-under-wine.sh makes it): the
// save goes over the file in place, whether the new game is longer or shorter.
TEST(UnprivilegedSudFileWindows, AWritableFileInAFolderThatTakesNoNewFileIsWrittenInPlace) {
    const char* given = std::getenv("VELKARO_FOLDER_OF_ANOTHER_USER");
    if (given == nullptr) {
        GTEST_SKIP() << "runs under Wine as another user than the folder's owner";
    }
    const fs::path folder(given);
    const fs::path file = folder / L"autosave.sud";
    const HANDLE probe = CreateFileW((folder / L"probe.sud").c_str(), GENERIC_WRITE, 0, nullptr,
                                     CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_EQ(probe, INVALID_HANDLE_VALUE) << "the folder takes new files";
    const std::string expected = formatSudFile(file.string(), samplePosition());
    for (const std::string& old :
         {"h\r\n" + std::string(81, '2') + "\r\n",
          "an older and much longer header\r\n" + std::string(500, '3') + "\r\n"}) {
        writeBytes(file, old);
        ASSERT_EQ(readBytes(file), old);
        EXPECT_EQ(failureOf([&] { SudFile::write(file, samplePosition()); }), "");
        EXPECT_EQ(readBytes(file), expected) << old.size() << " old bytes";
        EXPECT_EQ(fileCount(folder), "autosave.sud ");
    }
}

} // namespace
