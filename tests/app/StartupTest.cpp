// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "app/Application.h"
#include "board/SudWriter.h"
#include "support/GameFixture.h"
#include "support/LockHolder.h"
#include "widgets/MnemonicLabel.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <sys/file.h>
#include <sys/stat.h>

using namespace velkaro;
using namespace velkaro::testing;

namespace {

// What a message box showed the player.
struct Box {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    bool shown = false;
};

// Returns a Box with shown left false when the widget is no message box. Everything is copied out
// before the key press, because that press closes the box.
Box readAndDismiss(QWidget* widget) {
    auto* box = qobject_cast<QMessageBox*>(widget);
    Box seen;
    if (box == nullptr) {
        return seen;
    }
    seen.shown = true;
    seen.title = box->windowTitle();
    seen.text = box->text();
    seen.icon = box->icon();
    for (const QAbstractButton* button : box->buttons()) {
        // The mnemonic mark is dropped, so a button labelled "&OK" compares equal to "OK".
        seen.buttons.append(button->text().remove(QLatin1Char('&')));
    }
    QTest::keyClick(box->windowHandle(), Qt::Key_Return);
    return seen;
}

// Records the next message box and dismisses it.
void expectBox(Box& seen, int attempts = 400) {
    // A modal box blocks the code that opens it, so this has to be called before that code; the
    // timer then fires inside the box's own event loop. With 400 attempts there are at most 401
    // looks, 5 ms apart, so it gives up after about two seconds and leaves seen.shown false. The
    // Box is held by reference and must outlive the last look.
    QTimer::singleShot(5, [&seen, attempts] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box != nullptr && box->isVisible()) {
            seen = readAndDismiss(box);
        } else if (attempts > 0) {
            // Another kind of modal widget, such as a file dialog, also counts as no box yet and
            // leads to another look.
            expectBox(seen, attempts - 1);
        }
    });
}

class Startup : public GameFixture {
protected:
    QString header() const { return part<MnemonicLabel>("title")->text(); }
};

TEST_F(Startup, AFirstStartGreetsThePlayerAndLeavesTheBoardEmpty) {
    Box seen;
    expectBox(seen);
    createMainWindow();
    mainWindow->restoreOrWelcome();
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.title, "Velkaro");
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
    EXPECT_EQ(seen.buttons, QStringList{"OK"});
    const QStringList lines{
        "Welcome To Velkaro!  -  A Sudoku game",
        "Japanese number wrestling for modern people.",
        "",
        "Click right mouse button for menu.",
        "You can load/save games or build your own.",
        "",
        "THIS IS JUST A TEST VERSION!",
        "Building or solving doesn't work yet, so don't",
        "get angry. Soon I'll develop those things too.",
    };
    EXPECT_EQ(seen.text, lines.join(QLatin1Char('\n')));
    EXPECT_EQ(board().position(), Position{});
    EXPECT_EQ(header(), "Velkaro");
    // Greeting the player must not write an autosave by itself.
    EXPECT_FALSE(std::filesystem::exists(autosave()));
}

TEST_F(Startup, AFolderNamedLikeTheAutosaveCountsAsNone) {
    // The path now exists without being a file, so a check for mere existence would take it for a
    // saved game.
    std::filesystem::create_directory(autosave());
    Box seen;
    expectBox(seen);
    createMainWindow();
    mainWindow->restoreOrWelcome();
    EXPECT_TRUE(seen.shown);
    EXPECT_TRUE(seen.text.startsWith("Welcome To Velkaro!"));
}

// What the autosave holds is the game's rule (GameTest); here, the window's part: its close
// reaches the game, and the next start's restore reaches the board and the header.
TEST_F(Startup, ClosingReachesTheGameAndTheNextStartShowsWhatItRestored) {
    startGame(); // first start: the welcome box is dismissed
    selectCell({0, 3});
    type(Qt::Key_4);
    mainWindow->close();
    // The old window is destroyed before the second start, so the 4 can't come from what that
    // window still held.
    mainWindow.reset();
    startGame();
    EXPECT_EQ(text({0, 3}), "4");
    EXPECT_EQ(header(), "Velkaro (autosave)");
}

TEST_F(Startup, ALockedAutosaveIsReportedAndTheBoardStaysEmptyWithoutAGreeting) {
    // The star marks the cell after it as given and takes no cell itself: a given 5 and 80 ones
    // make 81 cells. If any of it were read in spite of the lock, the comparison with Position{}
    // below would fail.
    writeAutosave("*5" + std::string(80, '1'));
    const LockHolder otherProgram(autosave(), LockHolder::Mode::Writer);
    Box seen;
    expectBox(seen);
    // Created as start-up creates it: the error is reported and the start goes on.
    createWindows();
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(seen.title, "Velkaro");
    EXPECT_EQ(seen.text, "I/O error 32.") << "an error, not the welcome box";
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    EXPECT_EQ(seen.buttons, QStringList{"OK"});
    EXPECT_EQ(mainWindow->board().position(), Position{});
    EXPECT_EQ(part<MnemonicLabel>("title")->text(), "Velkaro");
}

TEST_F(Startup, ALoadThatFailsLeavesTheGameInProgressUntouched) {
    // Only the first cell is given and the other 80 are empty, so the 6 typed at row 2, column 2
    // goes into a free cell.
    writeAutosave("*5" + std::string(80, '0'));
    startGame();
    selectCell({2, 2});
    type(Qt::Key_6);
    // Taken after the 6 is typed, so the later comparison covers the player's own digit and not
    // just the restored autosave.
    const Position before = board().position();
    const auto locked = dir / "locked.sud";
    writeBytes(locked, "h\r\n" + std::string(81, '1') + "\r\n");
    const LockHolder otherProgram(locked, LockHolder::Mode::Writer);
    Box seen;
    // The Load command through the menu: the dialog picks the file, the error reaches the
    // application's report.
    whenModalShows([&](QWidget* dialog) {
        auto* open = qobject_cast<QFileDialog*>(dialog);
        // A failed ASSERT leaves only this lambda, not the test; the wait for seen.shown further
        // down then fails as well.
        ASSERT_NE(open, nullptr);
        open->selectFile(QString::fromStdString(locked.string()));
        // Armed before the dialog is accepted, since accepting it is what sets off the load and
        // its error box. seen belongs to the test body and so outlives this lambda.
        expectBox(seen);
        // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so the
        // file dialog's own version still runs.
        static_cast<QDialog*>(open)->accept();
    });
    menuPart<QAction>("loadAction")->trigger();
    // The box may come up only after trigger() has returned, so the event loop is run until it has
    // been read.
    ASSERT_TRUE(QTest::qWaitFor([&seen] { return seen.shown; })) << "no error report";
    EXPECT_EQ(seen.text, "I/O error 32.");
    EXPECT_EQ(board().position(), before);
    EXPECT_EQ(header(), "Velkaro (autosave)");
    EXPECT_EQ(board().currentCell().col, 2);
}

// Root passes every permission check; these run as an unprivileged user.
class UnprivilegedStartup : public Startup {
protected:
    // A skip in SetUp keeps the test body from running at all, so no file is written or changed in
    // mode as root.
    void SetUp() override {
        if (::geteuid() == 0) {
            GTEST_SKIP() << "runs as an unprivileged user in its own test entry";
        }
    }
};

TEST_F(UnprivilegedStartup, AReadOnlyAutosaveKeepsTheWindowOpenAtEveryClose) {
    // Kept in a variable so that the file can be compared byte for byte after both attempts to
    // quit.
    const std::string content = "h\r\n*7" + std::string(80, '0') + "\r\n";
    writeBytes(autosave(), content);
    ::chmod(autosave().c_str(), 0444);
    startGame();
    EXPECT_EQ(text({0, 0}), "7") << "it is read as usual";
    // The second round shows that a failed save doesn't let the next attempt close the window
    // without a report.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // A new Box for each attempt starts with shown false; one left over from the first round
        // would end the wait below at once.
        Box seen;
        expectBox(seen);
        menuPart<QAction>("quitAction")->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&seen] { return seen.shown; })) << "no error report";
        EXPECT_EQ(seen.text, "File access denied.");
        EXPECT_TRUE(mainWindow->isVisible()) << "attempt " << attempt;
    }
    EXPECT_EQ(readBytes(autosave()), content);
}

TEST_F(Startup, TheShownWindowCarriesTheGameIconAtBothScales) {
    createMainWindow();
    mainWindow->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mainWindow.get()));
    // Waited for, so that the test holds for an icon that comes once a window has drawn.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !mainWindow->windowIcon().isNull(); }, 2000));
    // Both the 32 and the 64 pixel image must be there, and the native window must offer the same
    // sizes as the widget.
    const QList<QSize> sizes = mainWindow->windowIcon().availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(32, 32))) << sizes.size();
    EXPECT_TRUE(sizes.contains(QSize(64, 64))) << sizes.size();
    EXPECT_EQ(mainWindow->windowHandle()->icon().availableSizes(), sizes);
}

} // namespace
