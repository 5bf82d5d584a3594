// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "board/SudReader.h"
#include "board/SudWriter.h"

#include <gtest/gtest.h>
#include <random>
#include <string>

using namespace velkaro;

namespace {
const std::string Zeros81(81, '0');

std::string zeros(std::size_t count) {
    return std::string(count, '0');
}

// Feeds the file in one piece and ignores what feed() returns; a file that ends early still gives
// a position, with the cells it didn't reach left empty.
Position read(std::string_view file) {
    SudReader reader;
    reader.feed(file);
    return reader.position();
}

struct ReadCase {
    const char* name;
    std::string file;
    std::string gameLine; // the board as the writer puts it
};

class SudReading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(SudReading, GivesTheBoard) {
    const ReadCase& c = GetParam();
    EXPECT_EQ(formatBoardLine(read(c.file)), c.gameLine);
}

TEST_P(SudReading, GivesTheSameBoardFedByteByByte) {
    const ReadCase& c = GetParam();
    SudReader reader;
    // Single bytes part a carriage return from its line feed and a star from its digit, so the
    // reader must carry its state from one call to the next.
    for (const char byte : c.file) {
        reader.feed(std::string_view(&byte, 1));
    }
    EXPECT_EQ(formatBoardLine(reader.position()), c.gameLine);
}

// A star takes no cell, so "*53" with 79 zeros fills 81. In "12\r3" the carriage return takes none
// either, and the 3 lands in the third cell. The string with a NUL states its length of 6, because
// a plain literal would end at that byte. Some literals are split after \x1a since the digits that
// follow would otherwise become part of the escape. The names become test names, so they must be
// unique and free of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Rules, SudReading,
    ::testing::Values(
        ReadCase{"CrLf", "Velkaro Savegame - (x)\r\n*53" + zeros(79) + "\r\n", "*53" + zeros(79)},
        ReadCase{"LfOnly", "h\n*53" + zeros(79) + "\n", "*53" + zeros(79)},
        ReadCase{"DotsAndBlanksAreEmpty", "h\n1. 2" + std::string(77, '.') + "\n",
                 "1002" + zeros(77)},
        ReadCase{"GivenEmptyCell", "h\n*0" + zeros(80), "*0" + zeros(80)},
        ReadCase{"SeveralMarksOneCell", "h\n***7" + zeros(80), "*7" + zeros(80)},
        ReadCase{"LoneCarriageReturnIsNoCell", "h\n12\r3" + zeros(78) + "\r\n", "123" + zeros(78)},
        ReadCase{"CarriageReturnInHeaderDoesNotEndIt", "a\rb\n9" + zeros(80), "9" + zeros(80)},
        ReadCase{"AfterTheLastCellNothingCounts", "h\n" + zeros(80) + "4*5\nmore\n",
                 zeros(80) + "4"},
        ReadCase{"LaterLinesAreNeverRead", "h\n" + zeros(81) + "\n*9*9*9\n", zeros(81)},
        ReadCase{"EmptyHeader", "\n8" + zeros(80), "8" + zeros(80)},
        ReadCase{"LettersAndNulAreEmpty", std::string("h\nx\0y5", 6) + zeros(77),
                 "0005" + zeros(77)},
        ReadCase{"ShortLineLeavesTheRestEmpty", "h\n123\n456\n", "123" + zeros(78)},
        ReadCase{"NoBoardLine", "just a header", Zeros81}, ReadCase{"EmptyFile", "", Zeros81},
        ReadCase{"CtrlZCutsTheHeaderLine", "h\x1a\n2" + zeros(80), "2" + zeros(80)},
        ReadCase{"CtrlZSkipsTheRestOfTheHeaderLine",
                 "h\x1a"
                 "5555\n6" +
                     zeros(80),
                 "6" + zeros(80)},
        ReadCase{"CtrlZCutsTheBoardLine",
                 "h\n12\x1a"
                 "345\n678",
                 "12" + zeros(79)}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

TEST(SudReader, StopsWantingBytesOnceTheBoardIsKnown) {
    SudReader reader;
    EXPECT_TRUE(reader.feed("a very long header"));
    // The line feed ends the header and 80 cells follow, one short of a full board, so more is
    // still wanted.
    EXPECT_TRUE(reader.feed(" still the header\r\n" + zeros(80)));
    // The 1 is the 81st cell; it completes the board, and the rest of the same piece is not
    // needed.
    EXPECT_FALSE(reader.feed("1 and anything after"));
}

TEST(SudWriter, WritesTheHeaderWithThePathAndTheBoardLine) {
    Position position;
    position.given[cellIndex({0, 0})] = 1;
    position.texts[cellIndex({0, 0})] = "5";
    position.texts[cellIndex({0, 1})] = "3";
    // Marked as given but left without a text, so the last cell must come out as "*0".
    position.given[cellIndex({8, 8})] = 1;
    EXPECT_EQ(formatSudFile("/home/p/easy.sud", position),
              "Velkaro Savegame - (/home/p/easy.sud)\r\n*53" + zeros(78) + "*0\r\n");
}

TEST(SudWriter, AnEmptyBoardIs81Zeros) {
    EXPECT_EQ(formatBoardLine(Position{}), Zeros81);
}

TEST(SudWriter, KeepsThePathBytesAsGiven) {
    // The first two bytes of the name are not valid UTF-8, so any conversion of the path on its
    // way to the header would change them.
    const std::string path = "/tmp/\xff\xfe name&.sud";
    // The text before the path has 20 characters and the closing bracket adds one, hence 21.
    EXPECT_EQ(formatSudFile(path, Position{}).substr(0, 21 + path.size()),
              "Velkaro Savegame - (" + path + ")");
}

TEST(SudWriter, WritesATextTheLineCannotCarryAsAnEmptyCell) {
    struct Case {
        std::string text;
        std::string code;
    };
    // A star would be read back as a mark, longer texts would take more than one cell, and control
    // characters could end or cut the line. "!" is a single printable byte and is written as it
    // stands, though the reader takes it for an empty cell.
    for (const Case& c :
         {Case{"*", "0"}, Case{"12", "0"}, Case{"\xc3\xa9", "0"}, Case{"\x01", "0"},
          Case{"\r", "0"}, Case{"\n", "0"}, Case{"\x1a", "0"}, Case{"!", "!"}, Case{"7", "7"}}) {
        Position position;
        position.texts[cellIndex({0, 0})] = c.text;
        position.texts[cellIndex({0, 1})] = "4";
        const std::string line = formatBoardLine(position);
        EXPECT_EQ(line, c.code + "4" + zeros(79)) << "text " << c.text;
        // No cell here is given, so no star shifts the line and character 1 is the second cell,
        // the 4.
        EXPECT_EQ(formatBoardLine(read("h\r\n" + line + "\r\n")).substr(1, 1), "4")
            << "no cell after it shifts";
    }
}

TEST(SudRoundTrip, ABoardOfDigitsAndGivenCellsReadsBackTheSame) {
    // The fixed seed gives the same 200 boards on every run, so a failure can be repeated.
    std::mt19937 random(20261222);
    for (int round = 0; round < 200; ++round) {
        Position position;
        for (int i = 0; i < CellCount; ++i) {
            const unsigned draw = random() % 10;
            // A draw of 0 leaves the text empty instead of storing "0": an empty cell is written
            // as 0 and read back as empty, so a stored "0" would not compare equal.
            if (draw > 0) {
                position.texts[i] = std::string(1, char('0' + draw));
            }
            // Drawn apart from the digit, so that some given cells are empty and "*0" is covered
            // too.
            position.given[i] = random() % 3 == 0 ? 1 : 0;
        }
        EXPECT_EQ(read(formatSudFile("/x/autosave.sud", position)), position);
    }
}

} // namespace
