// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "board/SudWriter.h"
#include "game/SaveSchedule.h"
#include "support/GameFixture.h"
#include "support/LockHolder.h"

#include <QElapsedTimer>
#include <QMessageBox>
#include <algorithm>
#include <sys/file.h>
#include <vector>

using namespace velkaro;
using namespace velkaro::testing;

namespace {

// The game in progress is written to the autosave a moment after a change; the bytes are
// those a close writes.
class SaveDuringPlay : public GameFixture {
protected:
    static constexpr auto Quiet = SaveSchedule::Delay;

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

TEST_F(SaveDuringPlay, ADigitIsInTheAutosaveAMomentAfterItWasTyped) {
    startGame();
    selectCell({0, 3});
    type(Qt::Key_4);
    ASSERT_EQ(text({0, 3}), "4");
    QTest::qWait(static_cast<int>(Quiet.count()) / 2);
    EXPECT_EQ(readBytes(autosave()), oldBytes()) << "saved at once";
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

// A player who types a digit every 0.3 s has each digit on disk about a second after it
// was typed, while they go on typing: the wait counts from the first change not yet saved.
TEST_F(SaveDuringPlay, APlayerWhoKeepsTypingHasEachDigitOnDiskASecondAfterItWasTyped) {
    startGame();
    constexpr int Digits = 12;
    constexpr qint64 OnDiskWithin = 1500;
    // The bytes the autosave holds once each digit is saved, and when it was typed.
    std::vector<std::pair<qint64, std::string>> typed;
    QElapsedTimer play;
    play.start();
    for (int i = 0; i < Digits; ++i) {
        selectCell({i / 8, 1 + i % 8});
        type(static_cast<Qt::Key>(Qt::Key_1 + i % 9));
        typed.emplace_back(play.elapsed(), gameBytes());
        QTest::qWait(300);
        const std::string onDisk = readBytes(autosave());
        const auto holds = std::find_if(typed.rbegin(), typed.rend(),
                                        [&onDisk](const auto& t) { return t.second == onDisk; });
        const auto savedDigits = static_cast<int>(typed.rend() - holds);
        const auto oldDigits =
            static_cast<int>(std::count_if(typed.begin(), typed.end(), [&play](const auto& t) {
                return play.elapsed() - t.first > OnDiskWithin;
            }));
        ASSERT_GE(savedDigits, oldDigits)
            << "after " << play.elapsed() << " ms of typing, the autosave holds " << savedDigits
            << " of the " << oldDigits << " digits typed more than " << OnDiskWithin << " ms ago";
    }
    EXPECT_GT(play.elapsed(), 2 * OnDiskWithin) << "the typing was too short to tell";
    EXPECT_FALSE(aBoxIsOpen());
}

// The player is not told of a save nobody asked for. It is tried again by itself a little
// later, with no further change: once the other program has let the autosave go, the game
// is on disk within a couple of seconds. The close tries and reports as always.
TEST_F(SaveDuringPlay, AFailedSaveIsSilentAndTriedAgainByItselfOnceTheFileIsFree) {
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
        menuPart<QAction>("quitAction")->trigger();
        EXPECT_TRUE(QTest::qWaitFor([&reported] { return !reported.isEmpty(); }));
        EXPECT_EQ(reported, QStringLiteral("I/O error 32."));
        EXPECT_TRUE(mainWindow->isVisible());
        // Held long enough for the retries to have begun to wait longer.
        QTest::qWait(static_cast<int>(Quiet.count()) * 5 / 2);
        EXPECT_EQ(readBytes(autosave()), oldBytes());
    }
    EXPECT_TRUE(QTest::qWaitFor([this] { return readBytes(autosave()) == gameBytes(); },
                                static_cast<int>(SaveSchedule::LongestRetry.count()) + 1000))
        << "the failed save was not tried again once the file was free";
    EXPECT_FALSE(aBoxIsOpen());
    // A change made while the saves fail is tried again a moment after it, as always.
    {
        const LockHolder otherProgram(autosave(), LockHolder::Mode::Writer);
        selectCell({0, 4});
        type(Qt::Key_6);
        stayQuiet();
    }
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
