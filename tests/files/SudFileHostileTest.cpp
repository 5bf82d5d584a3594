// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
// Files that are legal but hostile: huge lines, odd bytes, odd names, and things that are
// not files at all. Each one loads or fails with its message, and the reader's memory stays
// flat whatever the size of the file.

#include "board/SudWriter.h"
#include "files/FileError.h"
#include "files/SudFile.h"
#include "support/OutputOfChild.h"
#include "support/TempDir.h"

#include <algorithm>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace velkaro;
using namespace velkaro::testing;
namespace fs = std::filesystem;

namespace {

constexpr long MiB = 1024 * 1024;
// The reader keeps only where it is in the file; the rest of this is the test's own noise.
constexpr long MemoryGrowthAllowedKiB = 8 * 1024;
// Not a speed goal: a read that never ends is turned into a failure of its own case.
constexpr unsigned HangGuardSeconds = 120;

std::string zeros(std::size_t count) {
    return std::string(count, '0');
}

long statusFieldKiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string wanted = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(wanted, 0) == 0) {
            return std::stol(line.substr(wanted.size()));
        }
    }
    return -1;
}

// What a load made of a file, seen from outside the process that loaded it.
struct Outcome {
    bool ended = false;
    std::string failure;  // the error's message, empty when the load succeeded
    std::string gameLine; // the board as a save would write it
    long growthKiB = -1;  // how far the peak memory rose during the load
};

// Loads the file in a child process, whose peak memory is set back to its current memory
// first, so that the peak afterwards is what the load itself took.
Outcome loadInChild(const fs::path& path) {
    const std::optional<std::string> report = outputOfChild([&] {
        ::alarm(HangGuardSeconds);
        std::ofstream("/proc/self/clear_refs") << "5";
        const long before = statusFieldKiB("VmRSS");
        std::string failure;
        std::string gameLine;
        try {
            gameLine = formatBoardLine(SudFile::read(path));
        } catch (const FileError& error) {
            failure = error.what();
        }
        const long growth = statusFieldKiB("VmHWM") - before;
        return failure + "\n" + gameLine + "\n" + std::to_string(growth);
    });
    Outcome outcome;
    std::istringstream lines(report.value_or(""));
    std::string growth;
    outcome.ended = report && std::getline(lines, outcome.failure) &&
                    std::getline(lines, outcome.gameLine) && std::getline(lines, growth);
    if (outcome.ended) {
        outcome.growthKiB = std::stol(growth);
    }
    return outcome;
}

// Writes a file piece by piece, so that making a file of a hundred megabytes costs this
// test no memory either.
class FileMaker {
public:
    explicit FileMaker(const fs::path& path)
        : out(path, std::ios::binary | std::ios::trunc) {}
    FileMaker& text(std::string_view bytes) {
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return *this;
    }
    FileMaker& repeat(char byte, long count) {
        const std::string block(static_cast<std::size_t>(std::min(count, MiB)), byte);
        for (long left = count; left > 0; left -= MiB) {
            text(std::string_view(block).substr(0, static_cast<std::size_t>(std::min(left, MiB))));
        }
        return *this;
    }

private:
    std::ofstream out;
};

// A file of this size whose bytes are all NUL without taking the disk: a hole, as a
// sparse file has; then the given tail at its end.
void makeSparse(const fs::path& path, long size, std::string_view tail) {
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(file, 0);
    ASSERT_EQ(::ftruncate(file, size), 0);
    ASSERT_EQ(::pwrite(file, tail.data(), tail.size(), size), static_cast<ssize_t>(tail.size()));
    ::close(file);
}

struct HostileCase {
    const char* name;
    std::function<void(const fs::path&)> make;
    std::string gameLine;
};

void PrintTo(const HostileCase& c, std::ostream* out) {
    *out << c.name;
}

class HostileFile : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileFile, LoadsInFlatMemory) {
    const HostileCase& c = GetParam();
    TempDir dir;
    const fs::path file = dir / "hostile.sud";
    c.make(file);
    const Outcome outcome = loadInChild(file);
    ASSERT_TRUE(outcome.ended) << "the load did not end";
    EXPECT_EQ(outcome.failure, "");
    EXPECT_EQ(outcome.gameLine, c.gameLine);
    EXPECT_GE(outcome.growthKiB, 0);
    EXPECT_LT(outcome.growthKiB, MemoryGrowthAllowedKiB) << "KiB taken by the load";
}

INSTANTIATE_TEST_SUITE_P(
    Files, HostileFile,
    ::testing::Values(
        HostileCase{"HeaderOf64MiBWithoutLineEnd",
                    [](const fs::path& p) { makeSparse(p, 64 * MiB, "no line end"); }, zeros(81)},
        HostileCase{"HeaderOf64MiBThenTheBoard",
                    [](const fs::path& p) { makeSparse(p, 64 * MiB, "\r\n*53\r\n"); },
                    "*53" + zeros(79)},
        HostileCase{
            "HeaderOf64MiBCutByCtrlZ",
            [](const fs::path& p) { FileMaker(p).text("h\x1a").repeat('9', 64 * MiB).text("\n4"); },
            "4" + zeros(80)},
        HostileCase{"BoardLineOf100MBOfGivenMarks",
                    [](const fs::path& p) {
                        FileMaker(p).text("h\r\n").repeat('*', 100'000'000).text("7\r\n");
                    },
                    "*7" + zeros(80)},
        HostileCase{"BoardLineOf100MBAfterTheCells",
                    [](const fs::path& p) {
                        FileMaker(p).text("h\n6").repeat('5', 100'000'000).text("\n");
                    },
                    "6" + std::string(80, '5')},
        HostileCase{"AMillionLines",
                    [](const fs::path& p) {
                        FileMaker maker(p);
                        maker.text("h\r\n123\r\n");
                        for (int line = 0; line < 1'000'000; ++line) {
                            maker.text("*9*9*9\r\n");
                        }
                    },
                    "123" + zeros(78)},
        HostileCase{"HeaderOfAMillionLoneCarriageReturns",
                    [](const fs::path& p) { FileMaker(p).repeat('\r', 1'000'000).text("\n8"); },
                    "8" + zeros(80)},
        HostileCase{"NulBytesEverywhere",
                    [](const fs::path& p) {
                        const char bytes[] = {'\0', 'h', '\0', '\r', '\n',
                                              '\0', '*', '\0', '4',  '\0'};
                        FileMaker(p).text(std::string_view(bytes, sizeof bytes));
                    },
                    "0*04" + zeros(78)},
        HostileCase{"InvalidUtf8InTheHeader",
                    [](const fs::path& p) {
                        FileMaker(p).text("Velkaro Savegame - (/\xff\xfe\xc0\x80\xed\xa0\x80 "
                                          "\xc3(\xe9t\xe9)\r\n12\r\n");
                    },
                    "12" + zeros(79)}),
    [](const ::testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

// Things that are not a puzzle file: each is refused at once, and none is read.
TEST(HostileFile, WhatIsNotAFileIsRefusedWithoutWaitingOrReading) {
    TempDir dir;
    const fs::path lonelyFifo = dir / "lonely-fifo.sud";
    ASSERT_EQ(::mkfifo(lonelyFifo.c_str(), 0600), 0);
    // A FIFO whose writer is there but never writes: a blocking read would wait forever.
    const fs::path heldFifo = dir / "held-fifo.sud";
    ASSERT_EQ(::mkfifo(heldFifo.c_str(), 0600), 0);
    const int writer = ::open(heldFifo.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    const fs::path zeroLink = dir / "zero-link.sud";
    fs::create_symlink("/dev/zero", zeroLink);
    const fs::path randomLink = dir / "random-link.sud";
    fs::create_symlink("/dev/urandom", randomLink);
    for (const fs::path& path : {lonelyFifo, heldFifo, zeroLink, randomLink, fs::path("/dev/zero"),
                                 fs::path("/dev/null")}) {
        const Outcome outcome = loadInChild(path);
        ASSERT_TRUE(outcome.ended) << path << ": the load did not end";
        EXPECT_EQ(outcome.failure, "File access denied") << path;
        EXPECT_LT(outcome.growthKiB, MemoryGrowthAllowedKiB) << path;
    }
    ::close(writer);
}

Position samplePosition() {
    Position position;
    position.given[cellIndex({0, 0})] = 1;
    position.texts[cellIndex({0, 0})] = "5";
    position.texts[cellIndex({0, 1})] = "3";
    position.given[cellIndex({8, 8})] = 1;
    position.texts[cellIndex({4, 4})] = "9";
    return position;
}

// Folders nested until the path holds this many bytes, the file name included.
fs::path nestedPath(const fs::path& root, std::size_t length, const std::string& fileName) {
    fs::path folder = root;
    while (folder.native().size() + 1 + fileName.size() < length) {
        const std::size_t left = length - folder.native().size() - 1 - fileName.size();
        // A name of 200 bytes or what is left; never a lone character before the end.
        const std::size_t size = left > 201 ? 200 : left - 1;
        folder /= std::string(size, 'd');
    }
    fs::create_directories(folder);
    return folder / fileName;
}

// Names that the system allows but that code may trip over: each is saved, named as it is
// in the header, and read back.
TEST(HostileName, IsSavedAndReadBack) {
    TempDir dir;
    const fs::path longPath = nestedPath(dir.path(), 4000, "autosave.sud");
    ASSERT_EQ(longPath.native().size(), 4000u);
    fs::create_directory(dir / "new\nline");
    fs::create_directory(dir / "\r\x1a odd & \xff");
    const fs::path paths[] = {
        longPath,
        dir / "Tom & Jerry.sud",
        dir / "&.sud",
        dir / (std::string(251, 'n') + ".sud"), // the longest name a folder entry takes
        dir / "new\nline" / "autosave.sud",
        dir / "\r\x1a odd & \xff" / "autosave.sud",
    };
    for (const fs::path& path : paths) {
        SCOPED_TRACE(path.native().substr(0, 80) + "... (" + std::to_string(path.native().size()) +
                     " bytes)");
        try {
            SudFile::write(path, samplePosition());
            EXPECT_EQ(formatBoardLine(SudFile::read(path)), formatBoardLine(samplePosition()));
        } catch (const FileError& error) {
            ADD_FAILURE() << error.what();
            continue;
        }
        const std::string saved = readBytes(path);
        std::string header = "Velkaro Savegame - (" + path.native() + ")";
        std::replace(header.begin(), header.end(), '\n', '?');
        EXPECT_EQ(saved.substr(0, saved.find("\r\n")), header);
        for (const auto& entry : fs::directory_iterator(path.parent_path())) {
            EXPECT_NE(entry.path().extension(), ".tmp") << "a temporary file is left beside it";
        }
    }
}

} // namespace
