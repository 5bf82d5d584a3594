// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "app/Application.h"
#include "app/ErrorReport.h"
#include "board/SudWriter.h"
#include "support/GameFixture.h"
#include "support/LockHolder.h"
#include "ui/MnemonicLabel.h"
#include "ui/WelcomeText.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <sys/file.h>
#include <sys/stat.h>

using namespace velkaro;
using namespace velkaro::testing;

namespace {

Application& app() {
    return *static_cast<Application*>(QCoreApplication::instance());
}

// What a message box showed the player.
struct Box {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    bool shown = false;
};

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
        seen.buttons.append(button->text().remove(QLatin1Char('&')));
    }
    QTest::keyClick(box->windowHandle(), Qt::Key_Return);
    return seen;
}

// Records the next message box and dismisses it.
void expectBox(Box& seen, int attempts = 400) {
    QTimer::singleShot(5, [&seen, attempts] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box != nullptr && box->isVisible()) {
            seen = readAndDismiss(box);
        } else if (attempts > 0) {
            expectBox(seen, attempts - 1);
        }
    });
}

TEST(ErrorReport, AddsAClosingPeriodUnlessTheMessageEndsAtOrBelowOne) {
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        {"File not found", "File not found."},
        {"I/O error 32", "I/O error 32."},
        {"", ""},
        {"Done.", "Done."},
        {"Wow!", "Wow!"},
        {"(x)", "(x)"},
        {"a-", "a-"},
        {"a/", "a/."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ErrorReport::withClosingPeriod(c.message), c.shown);
    }
}

TEST(WelcomeText, IsNineLinesSeparatedByLoneCarriageReturns) {
    const std::string text = WelcomeText;
    EXPECT_EQ(text.size(), 285u);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 8);
    EXPECT_NE(text.back(), '\r');
    EXPECT_EQ(text.substr(0, 38), "Welcome To Velkaro!  -  A Sudoku game\r");
    EXPECT_NE(text.find("\r\rClick right mouse button for menu.\r"), std::string::npos);
    EXPECT_NE(text.find("\r\rTHIS IS JUST A TEST VERSION!\r"), std::string::npos);
}

class Startup : public GameFixture {
protected:
    QString header() const { return part<MnemonicLabel>("title")->caption(); }
};

TEST_F(Startup, AFirstStartGreetsThePlayerAndLeavesTheBoardEmpty) {
    Box seen;
    expectBox(seen);
    form = std::make_unique<MainWindow>(nullptr, executable());
    form->restoreOrWelcome();
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.title, "Velkaro");
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
    EXPECT_EQ(seen.buttons, QStringList{"OK"});
    EXPECT_EQ(seen.text,
              QString::fromLatin1(WelcomeText).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    EXPECT_EQ(board().position(), Position{});
    EXPECT_EQ(header(), "Velkaro");
    EXPECT_FALSE(std::filesystem::exists(autosave()));
}

TEST_F(Startup, AFolderNamedLikeTheAutosaveCountsAsNone) {
    std::filesystem::create_directory(autosave());
    Box seen;
    expectBox(seen);
    form = std::make_unique<MainWindow>(nullptr, executable());
    form->restoreOrWelcome();
    EXPECT_TRUE(seen.shown);
    EXPECT_TRUE(seen.text.startsWith("Welcome To Velkaro!"));
}

TEST_F(Startup, ClosingWritesTheAutosaveAndTheNextStartRestoresIt) {
    startGame(); // first start: the welcome box is dismissed
    selectCell(3, 0);
    type(Qt::Key_4);
    form->close();
    const std::string path = autosave().string();
    EXPECT_EQ(readBytes(autosave()),
              "Velkaro Savegame - (" + path + ")\r\n000400000" + std::string(72, '0') + "\r\n");
    form.reset();
    writeAutosave("*9" + std::string(2, '0') + "4" + std::string(77, '0'));
    startGame();
    EXPECT_EQ(text(0, 0), "9");
    EXPECT_TRUE(board().isGiven(0, 0));
    EXPECT_EQ(text(3, 0), "4");
    EXPECT_EQ(header(), "Velkaro (autosave)");
}

TEST_F(Startup, ALockedAutosaveIsReportedAndTheBoardStaysEmptyWithoutAGreeting) {
    writeAutosave("*5" + std::string(80, '1'));
    const LockHolder otherProgram(autosave(), LockHolder::Mode::Writer);
    Box seen;
    expectBox(seen);
    // Created as start-up creates it: the application reports the error and creation goes
    // on. (The application keeps this form as its main window for the rest of the run.)
    app().startGame(form, executable());
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(seen.title, "Velkaro");
    EXPECT_EQ(seen.text, "I/O error 32.") << "an error, not the welcome box";
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    EXPECT_EQ(seen.buttons, QStringList{"OK"});
    EXPECT_EQ(form->board().position(), Position{});
    EXPECT_EQ(part<MnemonicLabel>("title")->caption(), "Velkaro");
}

TEST_F(Startup, ALoadThatFailsLeavesTheGameInProgressUntouched) {
    writeAutosave("*5" + std::string(80, '0'));
    startGame();
    selectCell(2, 2);
    type(Qt::Key_6);
    const Position before = board().position();
    const auto locked = dir / "locked.sud";
    writeBytes(locked, "h\r\n" + std::string(81, '1') + "\r\n");
    const LockHolder otherProgram(locked, LockHolder::Mode::Writer);
    Box seen;
    // The Load command through the menu: the dialog picks the file, the error reaches the
    // application's report.
    whenModalShows([&](QWidget* dialog) {
        auto* open = qobject_cast<QFileDialog*>(dialog);
        ASSERT_NE(open, nullptr);
        open->selectFile(QString::fromStdString(locked.string()));
        expectBox(seen);
        static_cast<QDialog*>(open)->accept();
    });
    part<QAction>("loadAction")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&seen] { return seen.shown; })) << "no error report";
    EXPECT_EQ(seen.text, "I/O error 32.");
    EXPECT_EQ(board().position(), before);
    EXPECT_EQ(header(), "Velkaro (autosave)");
    EXPECT_EQ(board().currentCol(), 2);
}

// File names are bytes: a game folder whose name is not UTF-8 keeps its autosave, read at
// start and written at close under the folder's own name.
TEST_F(Startup, AGameFolderNamedInAnyBytesKeepsItsAutosave) {
    for (const std::string folderName : {"caf\xe9", "\xff", "caf\xc3\xa9", "\xe9t\xe9 \xc3("}) {
        SCOPED_TRACE(QByteArray::fromStdString(folderName).toHex().toStdString());
        const std::filesystem::path folder = dir / folderName;
        std::filesystem::create_directory(folder);
        const std::filesystem::path autosave = folder / "autosave.sud";
        writeBytes(autosave, "Velkaro Savegame - (old)\r\n*3" + std::string(79, '0') + "6\r\n");
        form = std::make_unique<MainWindow>(nullptr, folder / "velkaro");
        try {
            form->restoreOrWelcome();
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
        }
        EXPECT_EQ(text(0, 0), "3");
        EXPECT_EQ(text(8, 8), "6");
        EXPECT_EQ(header(), "Velkaro (autosave)");
        board().setCellText(4, 4, "1");
        form->writeAutosave();
        const std::string saved = readBytes(autosave);
        EXPECT_EQ(saved.substr(0, saved.find("\r\n")),
                  "Velkaro Savegame - (" + autosave.native() + ")");
        EXPECT_EQ(saved.substr(saved.find("\r\n") + 2, 2), "*3");
        EXPECT_FALSE(std::filesystem::exists(dir / "autosave.sud"));
        form.reset();
    }
}

// A backup program holds the autosave while the game starts: the error is reported, and a
// close that follows does not put the empty board in place of the game it could not read.
// Once the player has made a game of their own, the close saves it as usual.
TEST_F(Startup, AnAutosaveThatCouldNotBeReadIsKeptUntilThePlayerChangesTheBoard) {
    const std::string content = "Velkaro Savegame - (old)\r\n*5" + std::string(80, '1') + "\r\n";
    writeBytes(autosave(), content);
    std::string failure;
    {
        const LockHolder backup(autosave(), LockHolder::Mode::Writer);
        form = std::make_unique<MainWindow>(nullptr, executable());
        try {
            form->restoreOrWelcome();
        } catch (const std::exception& error) {
            failure = error.what();
        }
    }
    EXPECT_EQ(failure, "I/O error 32") << "the error report stays as it is";
    EXPECT_EQ(board().position(), Position{});
    form->writeAutosave();
    EXPECT_EQ(readBytes(autosave()), content);
    form->board().clearAll();
    form->writeAutosave();
    EXPECT_EQ(readBytes(autosave()), content) << "clearing an empty board changes nothing";

    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    part<BoardView>("boardView")->setFocus();
    selectCell(2, 1);
    type(Qt::Key_8);
    ASSERT_EQ(text(2, 1), "8");
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(readBytes(autosave()), formatSudFile(autosave().native(), board().position()));
}

// Root passes every permission check; these run as an unprivileged user.
class UnprivilegedStartup : public Startup {
protected:
    void SetUp() override {
        if (::geteuid() == 0) {
            GTEST_SKIP() << "runs as an unprivileged user in its own test entry";
        }
    }
};

TEST_F(UnprivilegedStartup, AReadOnlyAutosaveKeepsTheWindowOpenAtEveryClose) {
    const std::string content = "h\r\n*7" + std::string(80, '0') + "\r\n";
    writeBytes(autosave(), content);
    ::chmod(autosave().c_str(), 0444);
    startGame();
    EXPECT_EQ(text(0, 0), "7") << "it is read as usual";
    for (int attempt = 0; attempt < 2; ++attempt) {
        Box seen;
        expectBox(seen);
        part<QAction>("quitAction")->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&seen] { return seen.shown; })) << "no error report";
        EXPECT_EQ(seen.text, "File access denied.");
        EXPECT_TRUE(form->isVisible()) << "attempt " << attempt;
    }
    EXPECT_EQ(readBytes(autosave()), content);
}

} // namespace
