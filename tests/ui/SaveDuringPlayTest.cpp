// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "board/SudWriter.h"
#include "support/GameFixture.h"
#include "support/LockHolder.h"
#include "ui/QuietBoardWatcher.h"

#include <QMessageBox>
#include <sys/file.h>

using namespace velkaro;
using namespace velkaro::testing;

namespace {

// The game in progress is written to the autosave once the board has been quiet for a
// moment; the bytes are those a close writes.
class SaveDuringPlay : public GameFixture {
protected:
    static constexpr auto Quiet = QuietBoardWatcher::QuietTime;

    void SetUp() override { writeAutosave(OldLine); }

    std::string gameBytes() const { return formatSudFile(autosave().native(), board().position()); }
    std::string oldBytes() const { return "Velkaro Savegame - (old)\r\n" + OldLine + "\r\n"; }

    // Lets the board stay quiet for longer than it takes a save to come.
    static void stayQuiet() { QTest::qWait(static_cast<int>(Quiet.count()) * 3 / 2); }

    static bool aBoxIsOpen() { return QApplication::activeModalWidget() != nullptr; }

    // Whether the autosave comes to hold the game as it is now, in good time.
    bool autosaveBecomesTheGame() const {
        return QTest::qWaitFor([this] { return readBytes(autosave()) == gameBytes(); }, 5000);
    }

    const std::string OldLine = "*5" + std::string(80, '0');
};

TEST_F(SaveDuringPlay, ADigitIsInTheAutosaveOnceTheBoardHasBeenQuietAMoment) {
    startGame();
    selectCell({0, 3});
    type(Qt::Key_4);
    ASSERT_EQ(text({0, 3}), "4");
    QTest::qWait(static_cast<int>(Quiet.count()) / 2);
    EXPECT_EQ(readBytes(autosave()), oldBytes()) << "saved before the board was quiet";
    EXPECT_TRUE(autosaveBecomesTheGame());
    EXPECT_FALSE(aBoxIsOpen());
    // The close writes the same bytes once more, also after a quiet spell.
    writeBytes(autosave(), oldBytes());
    stayQuiet();
    mainWindow->close();
    EXPECT_FALSE(mainWindow->isVisible());
    EXPECT_EQ(readBytes(autosave()), gameBytes());
}

TEST_F(SaveDuringPlay, ABoardThatIsWhatTheFileHoldsIsNotWritten) {
    startGame(); // the restore wrote every cell of the board
    stayQuiet();
    EXPECT_EQ(readBytes(autosave()), oldBytes()) << "after the start";
    selectCell({0, 3});
    type(Qt::Key_4);
    type(Qt::Key_Backspace);
    ASSERT_EQ(text({0, 3}), "");
    stayQuiet();
    EXPECT_EQ(readBytes(autosave()), oldBytes()) << "after a digit typed and taken back";
}

// The player is not told of a save nobody asked for; the next change tries again, and
// the close tries and reports as always.
TEST_F(SaveDuringPlay, AFailedSaveIsSilentAndTriedAgainAtTheNextChangeAndAtTheClose) {
    startGame();
    {
        const LockHolder otherProgram(autosave(), LockHolder::Mode::Writer);
        selectCell({0, 3});
        type(Qt::Key_4);
        stayQuiet();
        EXPECT_FALSE(aBoxIsOpen());
        EXPECT_EQ(readBytes(autosave()), oldBytes());
        QString reported;
        whenModalShows([&reported](QWidget* box) {
            reported = qobject_cast<QMessageBox*>(box)->text();
            QTest::keyClick(box->windowHandle(), Qt::Key_Return);
        });
        part<QAction>("quitAction")->trigger();
        EXPECT_TRUE(QTest::qWaitFor([&reported] { return !reported.isEmpty(); }));
        EXPECT_EQ(reported, QStringLiteral("I/O error 32."));
        EXPECT_TRUE(mainWindow->isVisible());
    }
    selectCell({0, 4});
    type(Qt::Key_6);
    EXPECT_TRUE(autosaveBecomesTheGame());
    EXPECT_EQ(readBytes(autosave()).substr(readBytes(autosave()).find('\n') + 1, 6), "*50046");
}

// An autosave that another program held at start holds a game the player has not seen:
// it is written over once the player has made a game of their own, and not before.
TEST_F(SaveDuringPlay, AnAutosaveThatCouldNotBeReadIsWrittenOnlyOnceTheBoardChanges) {
    {
        const LockHolder backup(autosave(), LockHolder::Mode::Writer);
        createMainWindow();
        EXPECT_THROW(mainWindow->restoreOrWelcome(), std::exception);
    }
    mainWindow->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mainWindow.get()));
    grid().setFocus();
    game().clearPlayersDigits();
    stayQuiet();
    EXPECT_EQ(readBytes(autosave()), oldBytes());
    selectCell({1, 2});
    type(Qt::Key_8);
    EXPECT_TRUE(autosaveBecomesTheGame());
}

} // namespace
