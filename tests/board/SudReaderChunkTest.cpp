// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "board/SudReader.h"
#include "board/SudWriter.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

using namespace velkaro;

namespace {

std::string zeros(std::size_t count) {
    return std::string(count, '0');
}

// The board line as the writer puts it, from the file fed in pieces of the given size.
std::string readInPieces(const std::string& file, std::size_t piece) {
    SudReader reader;
    for (std::size_t at = 0; at < file.size() && reader.wantsMore(); at += piece) {
        reader.feed(std::string_view(file).substr(at, piece));
    }
    return formatBoardLine(reader.position());
}

struct LongCase {
    const char* name;
    std::string file;
    std::string gameLine;
};

class SudReadingLongRuns : public ::testing::TestWithParam<LongCase> {};

// Long headers and runs of marks are passed over in bulk; wherever a piece of the file ends,
// even inside a run or between a carriage return and its line feed, the board is the same.
TEST_P(SudReadingLongRuns, GivesTheBoardWhereverThePiecesEnd) {
    const LongCase& c = GetParam();
    for (const std::size_t piece :
         {std::size_t(1), std::size_t(2), std::size_t(3), std::size_t(7), std::size_t(8),
          std::size_t(255), std::size_t(4096), std::size_t(4097), c.file.size()}) {
        EXPECT_EQ(readInPieces(c.file, piece), c.gameLine) << "pieces of " << piece;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bulk, SudReadingLongRuns,
    ::testing::Values(
        LongCase{"LongHeaderWithCarriageReturnsAndCtrlZ",
                 std::string(10000, 'h') + "\r\r" + std::string(9000, '\x1a') + "\r\n7" + zeros(80),
                 "7" + zeros(80)},
        LongCase{"HeaderEndsInCarriageReturnLineFeedAfterAMillionBytes",
                 std::string(1 << 20, '#') + "\r\n*12" + zeros(79), "*12" + zeros(79)},
        LongCase{"ThousandsOfMarksGiveOneGivenCell",
                 "h\n" + std::string(9000, '*') + "4" + zeros(80), "*4" + zeros(80)},
        LongCase{"RunsOfMarksBeforeSeveralCells",
                 "h\n" + std::string(5000, '*') + "1" + std::string(3, '*') + "2" +
                     std::string(4096, '*') + "3" + zeros(78),
                 "*1*2*3" + zeros(78)},
        LongCase{"MarksThenALoneCarriageReturn", "h\n" + std::string(300, '*') + "\r5" + zeros(80),
                 "*5" + zeros(80)},
        LongCase{"MarksEndTheLineWithoutACell",
                 "h\n" + std::string(5000, '*') + "\r\n9" + zeros(80), "*0" + zeros(80)},
        LongCase{"LongBoardLineCutByCtrlZ", "h\n12\x1a" + std::string(20000, '9') + "\n345",
                 "12" + zeros(79)}),
    [](const ::testing::TestParamInfo<LongCase>& info) { return info.param.name; });

} // namespace

// A system read may hand back fewer bytes than asked for; the read loop keeps asking and
// stops once the board is known, so that a file that never ends (a device, a growing log)
// is not read to its end.
TEST(SudReadingBlocks, AsksOnlyUntilTheBoardIsKnown) {
    const std::string file = "header\r\n*5" + zeros(80) + "\r\n";
    std::size_t handedOut = 0;
    int calls = 0;
    const Position position = SudReader::read(
        [&](std::span<char> buffer) {
            ++calls;
            const char byte = handedOut < file.size() ? file[handedOut] : 'x';
            ++handedOut;
            buffer[0] = byte;
            return std::size_t(1);
        },
        file.size());
    EXPECT_EQ(formatBoardLine(position), "*5" + zeros(80));
    EXPECT_LE(handedOut, file.size());
    EXPECT_GT(calls, 1);
}

TEST(SudReadingBlocks, EndsAtTheEndOfTheFile) {
    const std::string file = "header\r\n*5";
    bool given = false;
    const Position position = SudReader::read(
        [&](std::span<char> buffer) {
            if (given) {
                return std::size_t(0);
            }
            given = true;
            std::copy(file.begin(), file.end(), buffer.begin());
            return file.size();
        },
        file.size());
    EXPECT_EQ(formatBoardLine(position), "*5" + zeros(80));
}

// The size the file had when it was opened sizes the blocks, not the reading: a file that
// has grown since, or that tells no size at all, as some special files do, is read to its
// board all the same.
TEST(SudReadingBlocks, AFileLongerThanItsSizeSaidIsReadToItsBoard) {
    const std::string file = std::string(300000, 'h') + "\r\n*5" + zeros(80) + "\r\n";
    for (const std::uint64_t toldSize : {std::uint64_t(0), std::uint64_t(10), std::uint64_t(200),
                                         std::uint64_t(file.size()), std::uint64_t(1) << 40}) {
        std::size_t handedOut = 0;
        const Position position = SudReader::read(
            [&](std::span<char> buffer) {
                const std::size_t count = std::min(buffer.size(), file.size() - handedOut);
                std::copy_n(file.begin() + std::ptrdiff_t(handedOut), count, buffer.begin());
                handedOut += count;
                return count;
            },
            toldSize);
        EXPECT_EQ(formatBoardLine(position), "*5" + zeros(80)) << "told " << toldSize;
    }
}
