// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "game/Game.h"

#include "board/SudWriter.h"
#include "files/FileError.h"
#include "files/SudFile.h"
#include "input/VirtualKeyCodes.h"
#include "support/FailureOf.h"
#include "support/LockHolder.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <utime.h>
#endif

using namespace velkaro;
using namespace velkaro::testing;

namespace {

// Runs Game against real files in a temporary folder of each test's own: what a start finds, when
// a save writes, and how entries and keys change the board. restore has to come before the
// autosave can be written; after it, saveDuringPlay writes a changed board and reports failure by
// its result, while saveOnClose also writes an unchanged one. An autosave that could not be read
// stays until the board changes. Tests compare whole files byte by byte, and use LockHolder to
// make a read or a write fail.
const std::string Header = "Velkaro Savegame - (old)\r\n";
// A star marks the digit after it as given and takes no cell itself: 82 characters make 81 cells,
// with a given 5 at row 0, column 0 and the rest empty.
const std::string GivenFive = "*5" + std::string(80, '0');

// Writes past the Game, which learns of this content only through restore.
void writeAutosave(const Game& game, const std::string& gameLine) {
    writeBytes(game.autosavePath(), Header + gameLine + "\r\n");
}

// The header's path as a save writes it, for a path of plain ASCII letters.
std::string headerPathOf(const std::filesystem::path& path) {
#ifdef _WIN32
    // native() is a wide string on Windows, so the path has to be converted here; elsewhere it
    // already is the bytes of the name.
    return path.string();
#else
    return path.native();
#endif
}

TEST(Game, KeepsItsAutosaveInItsFolder) {
#ifdef _WIN32
    // The system's own form of the folder, as the header names it.
    EXPECT_EQ(Game(L"D:\\Puzzles").autosavePath().native(), L"D:\\Puzzles\\autosave.sud");
#else
    EXPECT_EQ(Game("/opt/games").autosavePath(), "/opt/games/autosave.sud");
#endif
}

TEST(Game, CountsOnlyARegularFileOrALinkToOneAsAnAutosave) {
    const struct {
        const char* what;
        std::function<void(const std::filesystem::path& autosave)> make;
        Game::Start start;
    } cases[] = {
        {"a file", [](const auto& autosave) { writeBytes(autosave, Header + GivenFive + "\r\n"); },
         Game::Start::Restored},
        {"a folder", [](const auto& autosave) { std::filesystem::create_directory(autosave); },
         Game::Start::FirstTime},
        {"nothing", [](const auto&) {}, Game::Start::FirstTime},
#ifndef _WIN32
        {"a link to a file",
         [](const auto& autosave) {
             writeBytes(autosave.parent_path() / "file.sud", Header + GivenFive + "\r\n");
             // A relative target is looked up from the link's own folder, so this finds the
             // file.sud written beside it.
             std::filesystem::create_symlink("file.sud", autosave);
         },
         Game::Start::Restored},
        {"a dangling link",
         [](const auto& autosave) { std::filesystem::create_symlink("gone.sud", autosave); },
         Game::Start::FirstTime},
#endif
    };
    for (const auto& c : cases) {
        TempDir dir;
        Game game(dir.path());
        // The autosave is made after the Game and before restore, so the result rests on what
        // restore itself finds at the path.
        c.make(game.autosavePath());
        EXPECT_EQ(game.restore(), c.start) << c.what;
    }
}

#ifndef _WIN32
TEST(Game, CountsAnAutosaveWhateverItsTimeStamp) {
    TempDir dir;
    Game game(dir.path());
    writeAutosave(game, GivenFive);
    // Before 1980 and after 2107: times that old DOS time stamps cannot hold.
    for (const time_t when : {time_t(0), time_t(7258118400)}) {
        const utimbuf times{when, when};
        ASSERT_EQ(::utime(game.autosavePath().c_str(), &times), 0);
        EXPECT_EQ(game.restore(), Game::Start::Restored) << when;
    }
}
#endif

TEST(Game, AFirstStartLeavesTheBoardEmptyAndWritesNothing) {
    TempDir dir;
    Game game(dir.path());
    EXPECT_EQ(game.restore(), Game::Start::FirstTime);
    EXPECT_EQ(game.board().position(), Position{});
    EXPECT_FALSE(std::filesystem::exists(game.autosavePath()));
}

// The program may be told to end while the start-up still waits (the welcome box, a slow
// disk): a save then would put an empty board in place of the player's game.
TEST(Game, NoSaveWritesTheAutosaveBeforeTheStartHasReadIt) {
    TempDir dir;
    Game game(dir.path());
    writeAutosave(game, GivenFive);
    // The header says (old) where a save would write the real path, so even a save of the very
    // same board would change these bytes and be noticed.
    const std::string old = readBytes(game.autosavePath());
    game.saveDuringPlay();
    game.saveOnClose();
    EXPECT_EQ(readBytes(game.autosavePath()), old);
    ASSERT_EQ(game.restore(), Game::Start::Restored);
    game.enter({0, 1}, "4");
    game.saveOnClose();
    EXPECT_NE(readBytes(game.autosavePath()), old) << "once read, the close saves as usual";
}

TEST(Game, TheCloseWritesTheAutosaveAndTheNextStartRestoresIt) {
    TempDir dir;
    {
        // The block ends this Game before the next one starts, so the digit can reach the second
        // only through the file.
        Game game(dir.path());
        ASSERT_EQ(game.restore(), Game::Start::FirstTime);
        game.enter({0, 3}, "4");
        game.saveOnClose();
    }
    // Row 0, column 3 is the fourth character of the line. The 4 has no star before it because the
    // player entered it, which is why isGiven is false after the restore.
    const std::string path = headerPathOf(dir / "autosave.sud");
    EXPECT_EQ(readBytes(dir / "autosave.sud"),
              "Velkaro Savegame - (" + path + ")\r\n000400000" + std::string(72, '0') + "\r\n");
    Game next(dir.path());
    EXPECT_EQ(next.restore(), Game::Start::Restored);
    EXPECT_EQ(next.board().cellText({0, 3}), "4");
    EXPECT_FALSE(next.board().isGiven({0, 3}));
}

#ifndef _WIN32
// File names are bytes: a game folder whose name is not UTF-8 keeps its autosave, read at
// start and written at close under the folder's own name.
TEST(Game, AGameFolderNamedInAnyBytesKeepsItsAutosave) {
    TempDir dir;
    // The first, second and fourth names are not valid UTF-8: a lone \xe9 or \xff, and a \xc3 with
    // no continuation byte after it. The third is the same word as the first in proper UTF-8, and
    // has to work just as well.
    for (const std::string folderName : {"caf\xe9", "\xff", "caf\xc3\xa9", "\xe9t\xe9 \xc3("}) {
        SCOPED_TRACE(::testing::PrintToString(folderName));
        const std::filesystem::path folder = dir / folderName;
        std::filesystem::create_directory(folder);
        Game game(folder);
        // The star covers only the 3. The 6 is the last of the 81 cells, so reading it at row 8,
        // column 8 shows that the whole line came through.
        writeAutosave(game, "*3" + std::string(79, '0') + "6");
        ASSERT_EQ(failureOf([&] { EXPECT_EQ(game.restore(), Game::Start::Restored); }), "");
        EXPECT_EQ(game.board().cellText({0, 0}), "3");
        EXPECT_EQ(game.board().cellText({8, 8}), "6");
        game.enter({4, 4}, "1");
        game.saveOnClose();
        const std::string saved = readBytes(game.autosavePath());
        EXPECT_EQ(saved.substr(0, saved.find("\r\n")),
                  "Velkaro Savegame - (" + game.autosavePath().native() + ")");
        // The 2 skips the line end itself; the star shows that the given mark outlives a restore
        // and a save.
        EXPECT_EQ(saved.substr(saved.find("\r\n") + 2, 2), "*3");
        EXPECT_FALSE(std::filesystem::exists(dir / "autosave.sud"));
    }
}
#endif

// A backup program holds the autosave while the game starts: the error is reported, and a
// close that follows does not put the empty board in place of the game it could not read.
// Once the player has made a game of their own, the close saves it as usual.
TEST(Game, AnAutosaveThatCouldNotBeReadIsKeptUntilThePlayerChangesTheBoard) {
    TempDir dir;
    Game game(dir.path());
    const std::string content = Header + "*5" + std::string(80, '1') + "\r\n";
    writeBytes(game.autosavePath(), content);
    {
        // The lock ends with this block. The closes below could therefore write the file, and its
        // unchanged content comes from the Game holding back, not from a lock that still stands.
        const LockHolder backup(game.autosavePath(), LockHolder::Mode::Writer);
        EXPECT_EQ(failureOf([&] { game.restore(); }), "I/O error 32");
    }
    EXPECT_EQ(game.board().position(), Position{});
    game.saveOnClose();
    EXPECT_EQ(readBytes(game.autosavePath()), content);
    game.clearPlayersDigits();
    game.saveOnClose();
    EXPECT_EQ(readBytes(game.autosavePath()), content) << "clearing an empty board changes nothing";

    game.enter({1, 2}, "8");
    game.saveOnClose();
    EXPECT_EQ(readBytes(game.autosavePath()),
              formatSudFile(headerPathOf(game.autosavePath()), game.board().position()));
    // An empty entry clears the cell, so the board equals the one the failed start left. That
    // board was held back before; now that the 8 has been written, it is saved.
    game.enter({1, 2}, {});
    game.saveOnClose();
    EXPECT_EQ(readBytes(game.autosavePath()),
              formatSudFile(headerPathOf(game.autosavePath()), Position{}))
        << "once written, the board is saved whatever it holds";
}

TEST(Game, ASaveDuringPlayWritesOnlyABoardThatDiffersAndFailsSilently) {
    TempDir dir;
    Game game(dir.path());
    writeAutosave(game, GivenFive);
    const std::string old = readBytes(game.autosavePath());
    ASSERT_EQ(game.restore(), Game::Start::Restored);
    // True does not mean that a write took place: it also comes back when there was nothing to
    // write. Only false asks for another attempt.
    EXPECT_TRUE(game.saveDuringPlay());
    EXPECT_EQ(readBytes(game.autosavePath()), old) << "the board is what the file holds";
    game.enter({0, 1}, "4");
    {
        const LockHolder otherProgram(game.autosavePath(), LockHolder::Mode::Writer);
        // Starts as true so that the false expected below can only come from the call's own
        // result.
        bool written = true;
        EXPECT_EQ(failureOf([&] { written = game.saveDuringPlay(); }), "");
        EXPECT_FALSE(written) << "a failed save is to be tried again";
    }
    EXPECT_EQ(readBytes(game.autosavePath()), old) << "the save that failed wrote nothing";
    // The failed attempt must not have recorded the board as written, or this call would find no
    // difference and leave the old file in place.
    EXPECT_TRUE(game.saveDuringPlay());
    EXPECT_EQ(readBytes(game.autosavePath()),
              formatSudFile(headerPathOf(game.autosavePath()), game.board().position()));
}

// A save killed in an earlier run leaves its temporary file beside the autosave: the first
// save of the next run clears it away, and the saves after it no longer look for any.
TEST(Game, OnlyTheFirstSaveOfARunClearsAwayTemporariesThatKilledSavesLeft) {
    TempDir dir;
    const std::filesystem::path leftover =
        dir / (SudFile::temporaryPrefix(dir / "autosave.sud") + "123.tmp");
    writeBytes(leftover, "part of a game");
    Game game(dir.path());
    ASSERT_EQ(game.restore(), Game::Start::FirstTime);
    // Without a change the save during play would write nothing, and the leftover would stay.
    game.enter({0, 1}, "4");
    game.saveDuringPlay();
    EXPECT_FALSE(std::filesystem::exists(leftover)) << "at the first save of the run";

    // Put back after the first save, it should outlast both a save during play and the one at
    // close.
    writeBytes(leftover, "part of a game");
    game.enter({0, 1}, "5");
    game.saveDuringPlay();
    game.enter({0, 1}, "6");
    game.saveOnClose();
    EXPECT_TRUE(std::filesystem::exists(leftover)) << "the later saves do not list the folder";
    EXPECT_EQ(readBytes(game.autosavePath()),
              formatSudFile(headerPathOf(game.autosavePath()), game.board().position()));

    Game nextRun(dir.path());
    ASSERT_EQ(nextRun.restore(), Game::Start::Restored);
    // No digit is entered in this run: the close writes an unchanged board too, so this counts as
    // its first save.
    nextRun.saveOnClose();
    EXPECT_FALSE(std::filesystem::exists(leftover)) << "at the first save of the next run";
}

TEST(Game, ALoadThatFailsLeavesTheBoardAsItWas) {
    TempDir dir;
    Game game(dir.path());
    game.enter({2, 2}, "6");
    const Position before = game.board().position();
    EXPECT_EQ(failureOf([&] { game.load(dir / "missing.sud"); }), "File not found");
    const auto locked = dir / "locked.sud";
    // Had this load touched the board, all 81 cells would hold a 1, so the comparison at the end
    // would show it.
    writeBytes(locked, "h\r\n" + std::string(81, '1') + "\r\n");
    const LockHolder otherProgram(locked, LockHolder::Mode::Writer);
    EXPECT_EQ(failureOf([&] { game.load(locked); }), "I/O error 32");
    EXPECT_EQ(game.board().position(), before);
}

TEST(Game, ASaveAndALoadCarryTheBoardAndTheClearKeepsTheGivenCells) {
    TempDir dir;
    Game game(dir.path());
    writeBytes(dir / "puzzle.sud", Header + GivenFive + "\r\n");
    game.load(dir / "puzzle.sud");
    game.enter({0, 1}, "3");
    // The played game goes to a second file, so the 3 that the clear removes can return only from
    // there.
    game.save(dir / "played.sud");
    game.clearPlayersDigits();
    EXPECT_EQ(game.board().cellText({0, 0}), "5");
    EXPECT_TRUE(game.board().isCellEmpty({0, 1}));
    game.load(dir / "played.sud");
    EXPECT_EQ(game.board().cellText({0, 1}), "3");
    EXPECT_TRUE(game.board().isGiven({0, 0}));
}

// applyKey both returns the fate and carries out the emptying: Back on a filled cell leaves "". It
// does not enter digits, so Key5 on an empty cell passes and the text is still "" afterwards.
TEST(Game, KeysMeetTheEntryRulesOnTheCurrentCell) {
    enum Cell { Given, Filled, Empty };
    const struct {
        std::int32_t key;
        Cell cell;
        KeyFate fate;
        const char* textAfter;
    } cases[] = {
        {vk::Key5, Empty, KeyFate::Pass, ""},
        {vk::Key5, Filled, KeyFate::VetoAndEndEditing, "7"},
        {vk::Key5, Given, KeyFate::Veto, "7"},
        {vk::Back, Filled, KeyFate::EmptyCellAndVeto, ""},
        {vk::Delete, Given, KeyFate::Veto, "7"},
        {vk::Space, Empty, KeyFate::Veto, ""},
        {vk::letter('A'), Empty, KeyFate::Veto, ""},
        {vk::Left, Filled, KeyFate::Pass, "7"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        Game game(dir.path());
        if (c.cell == Given) {
            // the given 7 at row 6, column 4
            writeBytes(dir / "puzzle.sud",
                       Header + std::string(58, '0') + "*7" + std::string(22, '0') + "\r\n");
            game.load(dir / "puzzle.sud");
            ASSERT_TRUE(game.board().isGiven({6, 4}));
        }
        // applyKey takes no cell and works on the selected one, so the selection has to come
        // first.
        game.select({6, 4});
        if (c.cell == Filled) {
            game.enter({6, 4}, "7");
        }
        EXPECT_EQ(game.applyKey(c.key), c.fate) << "key " << c.key;
        EXPECT_EQ(game.board().cellText({6, 4}), c.textAfter) << "key " << c.key;
    }
}

// Whatever reaches a cell, it holds one character, and a given cell keeps its digit.
TEST(Game, AnEntryKeepsOneCharacterAndNeverChangesAGivenCell) {
    TempDir dir;
    Game game(dir.path());
    writeBytes(dir / "puzzle.sud", Header + GivenFive + "\r\n");
    game.load(dir / "puzzle.sud");
    const struct {
        std::string typed;
        std::string kept;
    } cases[] = {
        {"4", "4"}, {"45", "4"}, {"\u00e9t\u00e9", "\u00e9"}, {"\u20ac1", "\u20ac"}, {"", ""},
    };
    // The cases share one game, and each entry replaces the one before. The last, empty entry
    // therefore has the euro sign to remove. Characters count, not bytes: that sign is three bytes
    // in UTF-8 and is kept whole.
    for (const auto& c : cases) {
        game.enter({0, 1}, c.typed);
        EXPECT_EQ(game.board().cellText({0, 1}), c.kept) << c.typed;
        game.enter({0, 0}, c.typed);
        EXPECT_EQ(game.board().cellText({0, 0}), "5") << c.typed;
    }
}

} // namespace
