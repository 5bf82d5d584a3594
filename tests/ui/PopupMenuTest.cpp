// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "support/GameFixture.h"
#include "widgets/MnemonicLabel.h"

#include <QAction>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QScrollBar>
#include <QTreeView>
#include <algorithm>
#include <climits>
#include <filesystem>
#include <functional>
#include <vector>

using namespace velkaro;
using namespace velkaro::testing;

namespace {

// Given 5 at the top left, a player's 3 beside it, the rest empty.
const std::string Sample = "*53" + std::string(79, '0');

// The sample with a player's 7 at column 4, row 4, the 41st cell of the line.
std::string sampleWithSeven() {
    std::string line = Sample;
    // The star in front of the 5 takes up a character, so a cell's digit sits one place further
    // right than its number: row 4, column 4 is cell 4 * 9 + 4 = 40, found at index 41. This holds
    // while the sample has a single star ahead of the cell.
    line[1 + 4 * 9 + 4] = '7';
    return line;
}

QString qs(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

// Answers every modal box other than a file dialog for as long as it lives, so that a box
// nobody expected is noted instead of blocking the test.
class OtherBoxes {
public:
    // The timer fires inside the nested event loop that a modal box runs, which is how a box can
    // be answered while the test itself is stuck in the call that opened it. File dialogs are left
    // alone because the test drives those.
    OtherBoxes() {
        timer.callOnTimeout([this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal != nullptr && modal->isVisible() &&
                qobject_cast<QFileDialog*>(modal) == nullptr) {
                const auto* box = qobject_cast<QMessageBox*>(modal);
                // A modal window that is no message box has no text to report, yet it still leaves
                // an entry, so a check for an empty list fails on it too.
                texts.push_back(box != nullptr ? box->text().toStdString() : "(a window)");
                QTest::keyClick(modal->windowHandle(), Qt::Key_Escape);
            }
        });
        timer.start(5);
    }
    // Texts in the order the boxes were answered. Read them after the command has returned, since
    // the timer adds to them while its loop runs.
    std::vector<std::string> texts;

private:
    // Declared after the texts, so it is destroyed before them and cannot fire into a list that is
    // gone.
    QTimer timer;
};

// Starts the game on the sample and works its menu through window events, as a mouse or keyboard
// would. The helpers look up the popup that is open at that moment, so the same calls serve the
// main menu and its submenus.
class PopupMenu : public GameFixture {
protected:
    void SetUp() override {
        // The autosave has to be in place before the start, because the game takes its first
        // position from it.
        writeAutosave(Sample);
        startGame();
    }

    QMenu* menu() const { return menuPart<QMenu>("menu"); }
    // With a submenu open this is the submenu, as Qt reports the popup opened last. The result is
    // null when no popup is open and also when the open one is not a menu, such as a completion
    // list.
    static QMenu* openPopup() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

    void openMenu(QPoint at) {
        clickAt(at, Qt::RightButton);
        // A failed ASSERT leaves this helper but not the test that called it, so the test goes on
        // and its next step finds no menu.
        ASSERT_EQ(openPopup(), menu());
    }
    void openMenu() { openMenu(cellCentre({4, 4})); }
    // Access keys go to the menu that is open, as the keyboard does while a menu runs.
    static void keyToMenu(Qt::Key key) {
        QMenu* open = openPopup();
        ASSERT_NE(open, nullptr);
        QTest::keyClick(open->windowHandle(), key);
        // Lets the menu act on the key before the next one looks up the open popup. When the key
        // starts a modal command, control comes back here after that command's box has closed.
        QCoreApplication::processEvents();
    }
    // Keys are sent one level at a time: for F and then C, the first goes to the main menu and
    // opens File, and the second finds File as the open popup and goes there.
    static void chooseByKeys(std::initializer_list<Qt::Key> keys) {
        for (const Qt::Key key : keys) {
            keyToMenu(key);
        }
        QCoreApplication::processEvents();
    }
    static void clickEntry(QMenu* in, QAction* entry, Qt::MouseButton button) {
        ASSERT_TRUE(in->isVisible());
        // A menu on screen is a window of its own, so the entry's rectangle, given in the menu's
        // coordinates, can be used for the click as it is.
        QTest::mouseClick(in->windowHandle(), button, Qt::NoModifier,
                          in->actionGeometry(entry).center());
        QCoreApplication::processEvents();
    }

    // Typed into a file dialog key by key, as a player does.
    static void typeName(QWidget* dialog, const std::string& name) {
        for (const char c : name) {
            QTest::keyClick(dialog->windowHandle(), c);
        }
        // a completion list may have opened over the name; the name stays as typed
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->hide();
        }
    }

    // Runs Load or Save from the menu and drives its dialog from inside its own loop.
    // Returns the texts of the other boxes that showed meanwhile.
    std::vector<std::string> runFileCommand(Qt::Key entryKey,
                                            std::function<void(QFileDialog*)> drive) {
        QFileDialog* shown = nullptr;
        // The handler must be set before the menu is used, since choosing the entry does not
        // return until the dialog has closed. For the same reason it may write to the local
        // variable by reference.
        whenModalShows([&shown, drive](QWidget* modal) {
            shown = qobject_cast<QFileDialog*>(modal);
            // Some other box came up in place of the file dialog. It is dismissed so that the
            // command can return, and the null pointer left behind fails the check at the end.
            if (shown == nullptr) {
                QTest::keyClick(modal->windowHandle(), Qt::Key_Escape);
                return;
            }
            drive(shown);
            // Ends the dialog's loop when the drive function merely looked at it, or left early
            // through a failed ASSERT; otherwise the command would never return.
            if (shown->isVisible()) {
                shown->reject();
            }
        });
        // Lives across the whole command, so it catches the boxes a dialog opens over itself, such
        // as a refusal, as well as those the command shows after the dialog.
        const OtherBoxes others;
        openMenu();
        chooseByKeys({Qt::Key_F, entryKey});
        // The pointer is just compared, not followed, because the dialog may no longer exist once
        // the command is done.
        EXPECT_NE(shown, nullptr) << "the command shows its file dialog";
        return others.texts;
    }
};

TEST_F(PopupMenu, HoldsTheCommandTreeWithItsCaptions) {
    std::vector<std::string> tree;
    // Walks depth first and notes an entry before its children, which gives the order of the
    // expected list. A submenu is marked with " >", and its caption becomes the prefix of what
    // lies below: "&File >" is followed by "&File / Load". The function object is held in a
    // std::function so that the lambda can call itself.
    const std::function<void(const QMenu*, const std::string&)> walk =
        [&](const QMenu* in, const std::string& path) {
            for (const QAction* entry : in->actions()) {
                const std::string caption = path + entry->text().toStdString();
                tree.push_back(caption + (entry->menu() != nullptr ? " >" : ""));
                EXPECT_FALSE(entry->isSeparator()) << caption;
                EXPECT_TRUE(entry->isEnabled()) << caption;
                EXPECT_TRUE(entry->isVisible()) << caption;
                EXPECT_TRUE(entry->shortcut().isEmpty()) << caption;
                EXPECT_FALSE(entry->isCheckable()) << caption;
                EXPECT_TRUE(entry->icon().isNull()) << caption;
                if (entry->menu() != nullptr) {
                    walk(entry->menu(), caption + " / ");
                }
            }
        };
    walk(menu(), "");
    // Load, Save and Clear carry no ampersand here because the File submenu has not been opened
    // yet; the next test finds one on each after opening it. The levels have theirs from the
    // start.
    const std::vector<std::string> expected = {
        "&File >",
        "&File / Load",
        "&File / Save",
        "&File / Clear",
        "&Build",
        "&Generate >",
        "&Generate / Level &1 - Beginner",
        "&Generate / Level &2 - Newbie",
        "&Generate / Level &3 - Normal",
        "&Generate / Level &4 - Experience",
        "&Generate / Level &5 - Master",
        "&Solve",
        "&About",
        "&Quit",
    };
    EXPECT_EQ(tree, expected);
}

TEST_F(PopupMenu, TheFileEntriesGetTheAccessKeysLSAndCWhenTheSubmenuOpens) {
    // The second opening shows that the access keys are not added twice: "&&Load" would display a
    // literal ampersand and lose its key.
    for (int opening = 1; opening <= 2; ++opening) {
        openMenu();
        keyToMenu(Qt::Key_F);
        ASSERT_EQ(openPopup(), menuPart<QMenu>("fileMenu")) << "F opens the File submenu";
        EXPECT_EQ(menuPart<QAction>("loadAction")->text(), "&Load") << "opening " << opening;
        EXPECT_EQ(menuPart<QAction>("saveAction")->text(), "&Save") << "opening " << opening;
        EXPECT_EQ(menuPart<QAction>("clearAction")->text(), "&Clear") << "opening " << opening;
        // The first Escape closes the File submenu, the second the main menu.
        keyToMenu(Qt::Key_Escape);
        keyToMenu(Qt::Key_Escape);
        EXPECT_EQ(openPopup(), nullptr);
    }
}

TEST_F(PopupMenu, ARightClickAnywhereOpensTheMenuAtThePointerWithoutMovingTheSelection) {
    selectCell({3, 2});
    // The board is 234 pixels wide, which makes 26 a cell, so 13 pixels to the right of a cell's
    // centre reaches the line at its edge.
    const struct {
        const char* where;
        QPoint at;
    } places[] = {
        {"another board cell", cellCentre({7, 6})},
        {"the current cell", cellCentre({3, 2})},
        {"a grid line", cellCentre({5, 5}) + QPoint(13, 0)},
        {"the black ground", {4, 150}},
        {"the outer edge", {0, 200}},
        {"the header picture", {5, 5}},
        {"the title", {70, 17}},
        {"the logo", {16, 13}},
        {"the header's edge", {100, 33}},
    };
    const QPoint windowAt = mainWindow->pos();
    for (const auto& place : places) {
        clickAt(place.at, Qt::RightButton);
        EXPECT_EQ(openPopup(), menu()) << place.where;
        // An exact match needs room on the screen below and to the right of the pointer, because
        // QMenu shifts a menu that would not fit.
        EXPECT_EQ(menu()->pos(), mainWindow->mapToGlobal(place.at)) << place.where;
        EXPECT_EQ(board().currentCell().col, 2) << place.where;
        EXPECT_EQ(board().currentCell().row, 3) << place.where;
        EXPECT_FALSE(grid().isEditorOpen()) << place.where;
        EXPECT_EQ(mainWindow->pos(), windowAt) << place.where;
        // The checks above let the loop go on after a failure, so the key is sent only if there is
        // a menu to receive it.
        if (openPopup() != nullptr) {
            keyToMenu(Qt::Key_Escape);
        }
        EXPECT_EQ(openPopup(), nullptr);
    }
}

TEST_F(PopupMenu, ARightClickOnTheOpenEditorOpensTheSameMenu) {
    selectCell({3, 2});
    type(Qt::Key_Return);
    ASSERT_TRUE(grid().isEditorOpen());
    clickAt(cellCentre({3, 2}), Qt::RightButton);
    // Qt's text fields bring a context menu of their own, which openPopup() would return as well.
    // The comparison is therefore with the game's menu and not just with null.
    EXPECT_EQ(openPopup(), menu());
}

// A menu that opened on the press would be under the pointer while the button is still
// down: a drag onto an entry and a release there would choose it, with no undo.
TEST_F(PopupMenu, ARightPressOnTheBoardOpensNothingUntilTheReleaseOpensTheMenuThere) {
    // The menu has not been shown yet. Polishing applies its style and font now, so that the entry
    // rectangles read below match those of the menu on screen.
    menu()->ensurePolished();
    // Entries whose choice could not go unnoticed: Quit closes the window, About shows a box and
    // File opens a submenu.
    const struct {
        const char* entry;
        QAction* action;
    } entries[] = {
        {"Quit", menuPart<QAction>("quitAction")},
        {"About", menuPart<QAction>("aboutAction")},
        {"File", menuPart<QMenu>("fileMenu")->menuAction()},
    };
    const OtherBoxes others;
    selectCell({3, 2});
    const QPoint press = cellCentre({4, 4});
    for (const auto& entry : entries) {
        // Where the entry would lie under the pointer had the press opened the menu.
        const QPoint release = press + menu()->actionGeometry(entry.action).center();
        pressAt(press, Qt::RightButton);
        EXPECT_EQ(openPopup(), nullptr) << "on the press, before a drag to " << entry.entry;
        pointerTo(mainWindow->mapToGlobal(release));
        EXPECT_EQ(openPopup(), nullptr) << "while the button is held over " << entry.entry;
        releaseHere(Qt::RightButton);
        EXPECT_EQ(openPopup(), menu()) << "after the release over " << entry.entry;
        EXPECT_EQ(menu()->pos(), mainWindow->mapToGlobal(release)) << entry.entry;
        EXPECT_TRUE(mainWindow->isVisible()) << "a release where " << entry.entry << " would be";
        EXPECT_EQ(board().currentCell().col, 2) << entry.entry;
        EXPECT_EQ(board().currentCell().row, 3) << entry.entry;
        if (openPopup() != nullptr) {
            keyToMenu(Qt::Key_Escape);
        }
        EXPECT_EQ(openPopup(), nullptr);
    }
    // The message after a passing check is not evaluated, so front() is not called on an empty
    // list. The other tests that stream front() behind a check for emptiness rely on this too.
    EXPECT_TRUE(others.texts.empty()) << "a box showed: " << others.texts.front();
}

// Two right clicks at one place in quick succession are a double click to Qt: the second
// click's press must not cost the player the menu that its release opens.
TEST_F(PopupMenu, ASecondRightClickSoonAfterTheFirstOpensTheMenuAgain) {
    // Both clicks use the same point, since Qt pairs two presses into a double click only when
    // they lie close together.
    const QPoint at = cellCentre({6, 6});
    openMenu(at);
    keyToMenu(Qt::Key_Escape);
    ASSERT_EQ(openPopup(), nullptr);
    // the test's clock jumps past the double-click time at every release; taking the jump
    // back makes the next press the second of a double click
    QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
    clickAt(at, Qt::RightButton);
    EXPECT_EQ(openPopup(), menu());
    EXPECT_EQ(menu()->pos(), mainWindow->mapToGlobal(at));
}

TEST_F(PopupMenu, ShiftF10OpensTheMenuAtTheWindowsTopLeftCorner) {
    selectCell({6, 5});
    type(Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(openPopup(), menu());
    EXPECT_EQ(menu()->pos(), mainWindow->mapToGlobal(QPoint(0, 0)));
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(board().currentCell(), (Cell{6, 5}));
}

TEST_F(PopupMenu, BuildSolveAndTheGenerateLevelsCloseTheMenuAndChangeNothing) {
    // The entries are chosen by key, left click and right click, because a menu handles these
    // separately. The functions run later, inside the loop, with the menu already open.
    const struct {
        const char* entry;
        std::function<void()> choose;
    } entries[] = {
        {"Build by its key", [] { chooseByKeys({Qt::Key_B}); }},
        {"Solve by its key", [] { chooseByKeys({Qt::Key_S}); }},
        {"Level 1 by its key",
         [] {
             chooseByKeys({Qt::Key_G, Qt::Key_1});
         }},
        {"Level 2 by its key",
         [] {
             chooseByKeys({Qt::Key_G, Qt::Key_2});
         }},
        {"Level 3 by its key",
         [] {
             chooseByKeys({Qt::Key_G, Qt::Key_3});
         }},
        {"Level 4 by its key",
         [] {
             chooseByKeys({Qt::Key_G, Qt::Key_4});
         }},
        {"Level 5 by its key",
         [] {
             chooseByKeys({Qt::Key_G, Qt::Key_5});
         }},
        {"Build by a left click",
         [this] { clickEntry(menu(), menuPart<QAction>("buildAction"), Qt::LeftButton); }},
        {"Solve by a right click",
         [this] { clickEntry(menu(), menuPart<QAction>("solveAction"), Qt::RightButton); }},
        {"Level 5 by clicks",
         [this] {
             // The first click opens the submenu, which must be visible before the second one can
             // be aimed at an entry inside it.
             clickEntry(menu(), menuPart<QMenu>("generateMenu")->menuAction(), Qt::LeftButton);
             clickEntry(menuPart<QMenu>("generateMenu"), menuPart<QAction>("level5Action"),
                        Qt::LeftButton);
         }},
    };
    // The typed 7 makes the board differ from the autosave it was started from, so a command that
    // reloaded or cleared the position would be noticed, and so would one that wrote the autosave.
    // The state is taken once, before the loop, so changes cannot creep in from one entry to the
    // next.
    selectCell({4, 4});
    type(Qt::Key_7);
    const Position before = board().position();
    const QString caption = part<MnemonicLabel>("title")->text();
    const std::string autosaved = readBytes(autosave());
    for (const auto& entry : entries) {
        openMenu(QPoint(4, 150));
        entry.choose();
        EXPECT_EQ(openPopup(), nullptr) << entry.entry << ": the menu closed";
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << entry.entry;
        EXPECT_TRUE(mainWindow->isVisible()) << entry.entry;
        EXPECT_EQ(board().position(), before) << entry.entry;
        EXPECT_EQ(board().currentCell().col, 4) << entry.entry;
        EXPECT_EQ(part<MnemonicLabel>("title")->text(), caption) << entry.entry;
        EXPECT_EQ(readBytes(autosave()), autosaved) << entry.entry;
    }
}

TEST_F(PopupMenu, ClearEmptiesThePlayersDigitsAndKeepsTheGivenOnes) {
    const struct {
        const char* how;
        std::function<void()> choose;
    } ways[] = {
        {"by its keys",
         [] {
             chooseByKeys({Qt::Key_F, Qt::Key_C});
         }},
        {"by left clicks",
         [this] {
             clickEntry(menu(), menuPart<QMenu>("fileMenu")->menuAction(), Qt::LeftButton);
             clickEntry(menuPart<QMenu>("fileMenu"), menuPart<QAction>("clearAction"),
                        Qt::LeftButton);
         }},
        {"by right clicks",
         [this] {
             clickEntry(menu(), menuPart<QMenu>("fileMenu")->menuAction(), Qt::RightButton);
             clickEntry(menuPart<QMenu>("fileMenu"), menuPart<QAction>("clearAction"),
                        Qt::RightButton);
         }},
    };
    for (const auto& way : ways) {
        // Brings the board back to the same start for each way of choosing: a 7 typed here, and
        // the 3 from the sample or from the end of the previous round.
        selectCell({4, 4});
        type(Qt::Key_7);
        ASSERT_EQ(text({4, 4}), "7");
        ASSERT_EQ(text({0, 1}), "3");
        openMenu();
        way.choose();
        EXPECT_EQ(openPopup(), nullptr) << way.how;
        EXPECT_EQ(text({4, 4}), "") << way.how;
        // The 3 goes as well, because the star in the sample marks just the 5 as given.
        EXPECT_EQ(text({0, 1}), "") << way.how;
        EXPECT_EQ(text({0, 0}), "5") << way.how << ": the given digit stays";
        EXPECT_TRUE(board().isGiven({0, 0})) << way.how;
        // Clear removed the 3, and the next round asserts that it is there.
        game().enter({0, 1}, "3");
    }
}

TEST_F(PopupMenu, AboutShowsTheAboutBoxModally) {
    const QWidget* shown = nullptr;
    bool modal = false;
    // The handler runs while the box is open, inside the call that chooses the entry, so both
    // variables are filled by the time they are checked. Return closes the box; without it the
    // test would hang in the box's loop.
    whenModalShows([&](QWidget* box) {
        shown = box;
        modal = box->isModal();
        QTest::keyClick(box->windowHandle(), Qt::Key_Return);
    });
    openMenu();
    chooseByKeys({Qt::Key_A});
    EXPECT_EQ(shown, aboutBox());
    EXPECT_TRUE(modal);
    EXPECT_FALSE(aboutBox()->isVisible());
}

TEST_F(PopupMenu, QuitAndAltF4CloseTheWindowAndWriteTheAutosave) {
    const struct {
        const char* how;
        std::function<void()> close;
    } ways[] = {
        {"Quit",
         [this] {
             openMenu();
             chooseByKeys({Qt::Key_Q});
         }},
        {"Alt+F4", [this] { type(Qt::Key_F4, Qt::AltModifier); }},
    };
    for (const auto& way : ways) {
        // Closing wrote the 7 to the autosave and hid the window, so each way needs a fresh file
        // and a fresh start. Otherwise the second could pass on what the first had written.
        writeAutosave(Sample);
        startGame();
        selectCell({4, 4});
        type(Qt::Key_7);
        way.close();
        EXPECT_FALSE(mainWindow->isVisible()) << way.how;
        EXPECT_EQ(readBytes(autosave()), "Velkaro Savegame - (" + autosave().string() + ")\r\n" +
                                             sampleWithSeven() + "\r\n")
            << way.how;
    }
}

TEST_F(PopupMenu, LoadReadsTheFileTypedIntoItsDialog) {
    // 40 zeros, a given 9, 39 zeros and a 4 make 81 cells. The 9 is cell 40, which is row 4,
    // column 4, and the 4 is cell 80, the last one, with no star and so a player's digit. The path
    // in the first line is not the file's own, and loading must not mind.
    writeBytes(dir / "easy.sud", "Velkaro Savegame - (elsewhere)\r\n" + std::string(40, '0') +
                                     "*9" + std::string(39, '0') + "4\r\n");
    selectCell({3, 3});
    QString folder;
    QString filterShown;
    QStringList filters;
    const auto others = runFileCommand(Qt::Key_L, [&](QFileDialog* dialog) {
        folder = dialog->directory().canonicalPath();
        filterShown = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))->currentText();
        filters = dialog->nameFilters();
        // without its extension: the dialog adds ".sud"
        typeName(dialog, "easy");
        QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);
    });
    // Canonical paths are compared because a temporary folder may be reached through a symbolic
    // link, and the two sides could then spell it differently.
    EXPECT_EQ(folder, QDir(qs(dir.path())).canonicalPath()) << "the executable's folder";
    EXPECT_EQ(filterShown, "Sudoku game setup");
    EXPECT_EQ(filters, QStringList{QStringLiteral("Sudoku game setup (*.sud)")});
    EXPECT_TRUE(others.empty()) << others.front();
    EXPECT_EQ(text({4, 4}), "9");
    EXPECT_TRUE(board().isGiven({4, 4}));
    EXPECT_EQ(text({8, 8}), "4");
    EXPECT_EQ(text({0, 0}), "") << "the old position is gone";
    EXPECT_EQ(part<MnemonicLabel>("title")->text(), "Velkaro (easy)");
    EXPECT_EQ(board().currentCell().col, 3) << "the selection stays";
}

// "3 Normal 07.sud" is the seventh puzzle of the third grade; names of another form come
// after every puzzle.
std::pair<int, int> placeInTheCollection(const QString& fileName) {
    static const QStringList byDifficulty = {QStringLiteral("Beginner"), QStringLiteral("Newbie"),
                                             QStringLiteral("Normal"), QStringLiteral("Experience"),
                                             QStringLiteral("Master")};
    // Cuts off the four characters of ".sud" and splits the rest: "3 Normal 07" gives three words,
    // and "Normal" stands at index 2. The leading number must be that index plus one, here 3, and
    // the result is {2, 7}.
    const QStringList words = fileName.chopped(4).split(QLatin1Char(' '));
    const qsizetype grade = words.size() == 3 ? byDifficulty.indexOf(words[1]) : -1;
    if (grade < 0 || words[0] != QString::number(grade + 1)) {
        // Larger than any grade's index, so that a name such as "autosave.sud" sorts behind the
        // puzzles when the pairs are compared.
        return {INT_MAX, 0};
    }
    return {int(grade), words[2].toInt()};
}

TEST_F(PopupMenu, TheLoadDialogListsTheShippedPuzzlesFromTheEasiestGradeUp) {
    QStringList shipped;
    for (const auto& entry : std::filesystem::directory_iterator(VELKARO_SHIPPED_PUZZLES)) {
        if (entry.path().extension() == ".sud") {
            // The dialog opens in the game's folder, which here is the test's own directory, so
            // the puzzles have to be copied there to be listed.
            std::filesystem::copy_file(entry.path(), dir.path() / entry.path().filename());
            shipped << qs(entry.path().filename());
        }
    }
    ASSERT_GE(shipped.size(), 100);
    std::sort(shipped.begin(), shipped.end(), [](const QString& a, const QString& b) {
        return placeInTheCollection(a) < placeInTheCollection(b);
    });
    // The autosave was written by SetUp, so it is listed too. Its name has no grade, which puts it
    // last.
    const QStringList expected = shipped + QStringList{QStringLiteral("autosave.sud")};
    QStringList listed;
    runFileCommand(Qt::Key_L, [&](QFileDialog* dialog) {
        const auto* view = dialog->findChild<QListView*>(QStringLiteral("listView"));
        ASSERT_NE(view, nullptr);
        // The folder is read and sorted in the background.
        QDeadlineTimer deadline(10000);
        // Reads the list afresh on each pass until it matches or ten seconds are over. On a
        // timeout the last reading is kept, and the comparison after the dialog shows how it
        // differs.
        do {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            listed.clear();
            const QModelIndex folder = view->rootIndex();
            for (int row = 0; row < view->model()->rowCount(folder); ++row) {
                listed << view->model()->index(row, 0, folder).data().toString();
            }
        } while (listed != expected && !deadline.hasExpired());
    });
    EXPECT_EQ(listed, expected);
}

// Qt's own dialog cut the size, type and date short ("151...tes"): every column of the
// detailed list is as wide as what it shows, and the list shows them all side by side.
TEST_F(PopupMenu, TheLoadDialogShowsEveryColumnWhole) {
    writeBytes(dir / "3 Normal 07.sud",
               "Velkaro Savegame - (elsewhere)\r\n" + std::string(81, '0') + "\r\n");
    std::vector<std::string> cut;
    int rows = 0;
    bool detailed = false;
    // Starts at a value that fails the check, so a drive function that returns early cannot pass
    // for a list without scrolling.
    int scrollable = -1;
    runFileCommand(Qt::Key_L, [&](QFileDialog* dialog) {
        auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(view, nullptr);
        detailed = dialog->viewMode() == QFileDialog::Detail;
        // The folder is read in the background; the columns follow once it is.
        QDeadlineTimer deadline(10000);
        do {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            rows = view->model()->rowCount(view->rootIndex());
        } while (rows < 2 && !deadline.hasExpired());
        // The rows can be there before the columns have been resized, so a few more passes let
        // that pending work finish.
        for (int settle = 0; settle < 10; ++settle) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        const QHeaderView* header = view->header();
        for (int column = 0; column < header->count(); ++column) {
            // A column needs the wider of its widest cell and its caption: with cells of 85
            // pixels, a caption of 40 and a section of 60, it is noted as "60 of 85". The cast is
            // needed because QTreeView makes sizeHintForColumn protected, while the base class has
            // it public.
            const int needed =
                std::max(static_cast<QAbstractItemView*>(view)->sizeHintForColumn(column),
                         header->sectionSizeHint(column));
            if (!header->isSectionHidden(column) && header->sectionSize(column) < needed) {
                cut.push_back(
                    view->model()->headerData(column, Qt::Horizontal).toString().toStdString() +
                    ": " + std::to_string(header->sectionSize(column)) + " of " +
                    std::to_string(needed));
            }
        }
        // A scroll bar whose maximum is 0 has nowhere to go, so the columns fit in the view
        // together.
        scrollable = view->horizontalScrollBar()->maximum();
    });
    EXPECT_TRUE(detailed) << "the dialog opens with its detailed list";
    EXPECT_EQ(rows, 2) << "the puzzle and the autosave";
    EXPECT_TRUE(cut.empty()) << cut.front();
    EXPECT_EQ(scrollable, 0) << "the columns are seen side by side, without scrolling";
}

TEST_F(PopupMenu, TheLoadDialogRefusesAFileThatDoesNotExist) {
    bool stillOpen = false;
    const auto refusals = runFileCommand(Qt::Key_L, [&](QFileDialog* dialog) {
        typeName(dialog, "missing");
        // The refusal is a modal box that runs its own loop inside this key press. OtherBoxes
        // notes and dismisses it there, and only then is the dialog looked at again.
        QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);
        stillOpen = dialog->isVisible();
        QTest::keyClick(dialog->windowHandle(), Qt::Key_Escape);
    });
    // An ASSERT, because the next line reads the first text and needs one to exist.
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_NE(refusals.front().find("missing.sud"), std::string::npos) << refusals.front();
    EXPECT_TRUE(stillOpen) << "the dialog stays open for another name";
    EXPECT_EQ(text({0, 0}), "5") << "nothing was loaded";
    EXPECT_EQ(part<MnemonicLabel>("title")->text(), "Velkaro (autosave)");
}

TEST_F(PopupMenu, SaveWritesTheTypedNameWithItsExtensionAndReplacesAFileWithoutAsking) {
    writeBytes(dir / "old.sud", "something else entirely\r\n");
    // A new name, the name of a file that exists, and a name typed with its extension, which must
    // not become "copy.sud.sud".
    const struct {
        const char* typed;
        const char* file;
    } names[] = {
        {"mine", "mine.sud"},
        {"old", "old.sud"},
        {"copy.sud", "copy.sud"},
    };
    selectCell({4, 4});
    // Makes the board differ from the autosave, so the saved bytes must come from the position in
    // play.
    type(Qt::Key_7);
    for (const auto& name : names) {
        QString folder;
        QString filterShown;
        const auto questions = runFileCommand(Qt::Key_S, [&](QFileDialog* dialog) {
            folder = dialog->directory().canonicalPath();
            filterShown =
                dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))->currentText();
            typeName(dialog, name.typed);
            QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);
        });
        EXPECT_EQ(folder, QDir(qs(dir.path())).canonicalPath()) << name.typed;
        EXPECT_EQ(filterShown, "Sudoku game setup") << name.typed;
        // A question about replacing the file would be a message box; OtherBoxes would cancel it
        // and note its text, which is then found here.
        EXPECT_TRUE(questions.empty()) << name.typed << ": asked " << questions.front();
        const auto saved = dir / name.file;
        EXPECT_EQ(readBytes(saved),
                  "Velkaro Savegame - (" + saved.string() + ")\r\n" + sampleWithSeven() + "\r\n")
            << name.typed;
    }
    EXPECT_EQ(part<MnemonicLabel>("title")->text(), "Velkaro (autosave)")
        << "saving leaves the title";
}

TEST_F(PopupMenu, BothDialogsStartInTheExecutablesFolderEveryTime) {
    std::filesystem::create_directory(dir / "sub");
    // The empty first line serves as a marker: the file starts with a line break until a save
    // replaces it with one that starts with "Velkaro".
    writeBytes(dir / "sub" / "inner.sud", "\r\n" + std::string(81, '0') + "\r\n");
    const QString home = QDir(qs(dir.path())).canonicalPath();
    // Load comes first because it needs the file as written above; Save overwrites it.
    for (const Qt::Key command : {Qt::Key_L, Qt::Key_S}) {
        // The first showing ends with a file chosen in the other folder. A dialog that remembered
        // it would open there the second time.
        for (int showing = 1; showing <= 2; ++showing) {
            QString folder;
            const auto others = runFileCommand(command, [&](QFileDialog* dialog) {
                folder = dialog->directory().canonicalPath();
                typeName(dialog, "sub/inner.sud");
                QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);
            });
            EXPECT_TRUE(others.empty()) << others.front();
            EXPECT_EQ(folder, home) << "command " << command << ", showing " << showing;
            // After Load the first two bytes must be unchanged, after Save they are the start of
            // the new header. Either way the typed path led to the file in the subfolder, so the
            // dialog really had left its starting folder.
            EXPECT_EQ(readBytes(dir / "sub" / "inner.sud").substr(0, 2),
                      command == Qt::Key_L ? "\r\n" : "Ve")
                << "the file in the other folder was used";
        }
    }
}

} // namespace
