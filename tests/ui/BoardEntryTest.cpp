// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "support/GameFixture.h"
#include "widgets/CellEditor.h"

#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>

using namespace velkaro;
using namespace velkaro::testing;

namespace {

// Given 5 at the top left, a player's 3 beside it, the rest empty.
const std::string Sample = "*53" + std::string(79, '0');

// Plays the real game through simulated keys and mouse presses, then checks the cell texts,
// whether the cell editor is open, which cell is current and where the focus lies. Tests on this
// fixture start from a saved game with a given 5 at {0, 0} and a player's 3 at {0, 1}. A key press
// and its release can act differently on a cell, so tests send them apart with keyDown and keyUp
// where the state between matters, and with type where it does not. The last tests send keys to
// modal boxes, from a callback set up before the box opens, and a fixture without the saved game
// covers the welcome box.
class BoardEntry : public GameFixture {
protected:
    void SetUp() override {
        // The autosave has to be on disk before the game starts, because the start is what reads
        // it. In Sample the star marks the digit after it as given, so "*53" and 79 zeros are 82
        // characters for 81 cells.
        writeAutosave(Sample);
        startGame();
    }
    bool editorOpen() const { return grid().isEditorOpen(); }
    // Goes through the editor pointer, so call it while the editor is open.
    QString editorText() const { return grid().cellEditor()->text(); }
    // Works on an empty cell that is not given, since a digit never replaces another. The full key
    // stroke leaves the digit in place and the editor closed again.
    void fill(Cell cell, Qt::Key digit) {
        selectCell(cell);
        type(digit);
    }
};

TEST_F(BoardEntry, ADigitEntersAnEmptyCellAndItsReleaseClosesTheEditor) {
    selectCell({4, 4});
    keyDown(Qt::Key_7);
    EXPECT_EQ(text({4, 4}), "7");
    EXPECT_TRUE(editorOpen()) << "the press opens the editor";
    keyUp(Qt::Key_7);
    EXPECT_FALSE(editorOpen()) << "the release finds the cell filled and ends editing";
    EXPECT_FALSE(grid().isEditing());
}

TEST_F(BoardEntry, KeypadDigitsEnterLikeTheMainRow) {
    selectCell({6, 6});
    type(Qt::Key_9, Qt::KeypadModifier);
    EXPECT_EQ(text({6, 6}), "9");
}

// Six presses reach the window before the single release: the first fills the cell, and the five
// repeats find it filled and must add nothing.
TEST_F(BoardEntry, AHeldDigitKeyLeavesOneCharacter) {
    selectCell({2, 2});
    keyDown(Qt::Key_4);
    for (int repeat = 0; repeat < 5; ++repeat) {
        QTest::sendKeyEvent(QTest::Press, window(), Qt::Key_4, QStringLiteral("4"), Qt::NoModifier);
    }
    keyUp(Qt::Key_4);
    EXPECT_EQ(text({2, 2}), "4");
    EXPECT_FALSE(editorOpen());
}

// The rule is tried from both states of a filled cell: first with the editor closed, where the 8
// must not start editing, then with it open, where the 8 must end editing.
TEST_F(BoardEntry, ADigitNeverReplacesAnother) {
    fill({4, 4}, Qt::Key_7);
    keyDown(Qt::Key_8);
    EXPECT_EQ(text({4, 4}), "7");
    EXPECT_FALSE(grid().isEditing());
    keyUp(Qt::Key_8);
    // Enter opens the editor with the text selected; a digit still cannot replace it.
    type(Qt::Key_Return);
    ASSERT_TRUE(editorOpen());
    keyDown(Qt::Key_8);
    EXPECT_FALSE(editorOpen()) << "a digit on a filled cell ends editing";
    EXPECT_EQ(text({4, 4}), "7");
}

TEST_F(BoardEntry, EachDeletionKeyEmptiesAFilledCell) {
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } deletionKeys[] = {
        {Qt::Key_Backspace, Qt::NoModifier}, {Qt::Key_Space, Qt::NoModifier},
        {Qt::Key_Delete, Qt::NoModifier},    {Qt::Key_0, Qt::NoModifier},
        {Qt::Key_0, Qt::KeypadModifier},     {Qt::Key_Period, Qt::KeypadModifier},
    };
    for (const auto& deletion : deletionKeys) {
        fill({4, 4}, Qt::Key_7);
        // Stops the test if the fill failed, because the cell would then be empty already and the
        // deletion check below would pass without proving anything. Each round also relies on the
        // one before having emptied the cell.
        ASSERT_EQ(text({4, 4}), "7");
        keyDown(deletion.key, deletion.modifiers);
        EXPECT_EQ(text({4, 4}), "") << "key " << deletion.key;
        EXPECT_FALSE(editorOpen()) << "no character results, so no editor opens";
        keyUp(deletion.key, deletion.modifiers);
    }
}

// Deleting leaves the editor open, unlike a digit on a filled cell, which closes it. The 2 then
// goes into the emptied cell, and its release ends editing as for any entry.
TEST_F(BoardEntry, DeletingUnderAnOpenEditorKeepsItOpenAndReadyForADigit) {
    fill({4, 4}, Qt::Key_7);
    type(Qt::Key_Return);
    ASSERT_TRUE(editorOpen());
    keyDown(Qt::Key_Backspace);
    EXPECT_EQ(text({4, 4}), "");
    EXPECT_TRUE(editorOpen());
    EXPECT_EQ(editorText(), "");
    keyUp(Qt::Key_Backspace);
    type(Qt::Key_2);
    EXPECT_EQ(text({4, 4}), "2");
    EXPECT_FALSE(editorOpen());
}

// The 5 is pressed and released while Space is still held, so each of the four events meets a
// different state. The cell goes from 7 to empty, to 5, stays 5, and is emptied again, because
// Space acts on its release as well as its press.
TEST_F(BoardEntry, TheKeyPressAndReleaseOfSpaceAndADigitOnAFilledCell) {
    fill({4, 4}, Qt::Key_7);
    keyDown(Qt::Key_Space);
    EXPECT_EQ(text({4, 4}), "") << "Space down empties the cell";
    keyDown(Qt::Key_5);
    EXPECT_EQ(text({4, 4}), "5") << "5 down passes and its character fills the cell";
    keyUp(Qt::Key_5);
    EXPECT_FALSE(editorOpen()) << "5 up is discarded and ends editing";
    EXPECT_EQ(text({4, 4}), "5");
    keyUp(Qt::Key_Space);
    EXPECT_EQ(text({4, 4}), "") << "Space up empties the cell again";
}

TEST_F(BoardEntry, AGivenCellTakesNoKey) {
    selectCell({0, 0});
    for (const Qt::Key key :
         {Qt::Key_1, Qt::Key_Space, Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_0, Qt::Key_A}) {
        type(key);
        EXPECT_EQ(text({0, 0}), "5") << "key " << key;
    }
    // With the editor open on a given cell, a digit neither changes the text nor closes the
    // editor, whereas on a player's filled cell the same digit would end editing.
    type(Qt::Key_Return);
    EXPECT_TRUE(editorOpen()) << "Enter opens the editor on any cell";
    for (const Qt::Key key : {Qt::Key_1, Qt::Key_Space, Qt::Key_Backspace}) {
        type(key);
        EXPECT_EQ(text({0, 0}), "5");
        EXPECT_TRUE(editorOpen()) << "keys on a given cell leave editing mode alone";
    }
    EXPECT_EQ(editorText(), "5");
}

// The current cell is empty, so a key wrongly taken as a character would show there, and the 7 at
// {4, 4} gives a wrong deletion something to remove. The whole position is compared with a copy
// taken beforehand.
TEST_F(BoardEntry, DiscardedKeysHaveNoEffect) {
    fill({4, 4}, Qt::Key_7);
    selectCell({5, 5});
    const Position before = board().position();
    for (const Qt::Key key :
         {Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Insert, Qt::Key_F2,
          Qt::Key_A, Qt::Key_Z, Qt::Key_Comma, Qt::Key_Minus, Qt::Key_Asterisk, Qt::Key_Plus}) {
        type(key);
        EXPECT_FALSE(editorOpen()) << "key " << key;
        EXPECT_FALSE(grid().isEditing()) << "key " << key;
    }
    type(Qt::Key_Plus, Qt::KeypadModifier);
    type(Qt::Key_Slash, Qt::KeypadModifier);
    EXPECT_EQ(board().position(), before);
    EXPECT_EQ(grid().currentCell(), (Cell{5, 5}));
}

TEST_F(BoardEntry, ArrowsMoveOneStepAndStopAtTheEdges) {
    selectCell({0, 0});
    // The expected cells build on one another, so the order of the rows matters: Left and Up stay
    // at the corner, then Right, Down, Right and Left lead through columns 1, 1, 2, 1. The table
    // lists column before row, while a Cell is written row first.
    const struct {
        Qt::Key key;
        int col, row;
    } moves[] = {
        {Qt::Key_Left, 0, 0}, {Qt::Key_Up, 0, 0},    {Qt::Key_Right, 1, 0},
        {Qt::Key_Down, 1, 1}, {Qt::Key_Right, 2, 1}, {Qt::Key_Left, 1, 1},
    };
    for (const auto& move : moves) {
        type(move.key);
        EXPECT_EQ(grid().currentCell().col, move.col);
        EXPECT_EQ(grid().currentCell().row, move.row);
        EXPECT_EQ(board().currentCell().col, move.col) << "the board's current cell follows";
        EXPECT_EQ(board().currentCell().row, move.row);
    }
    // The opposite corner: Right and Down have nowhere to go from the last row and column, and
    // must not wrap round.
    selectCell({8, 8});
    type(Qt::Key_Right);
    type(Qt::Key_Down);
    EXPECT_EQ(board().currentCell(), (Cell{8, 8}));
}

TEST_F(BoardEntry, InsideTheEditorLeftAndRightMoveTheCaretWhileUpAndDownMoveTheCell) {
    fill({4, 4}, Qt::Key_7);
    type(Qt::Key_Return);
    ASSERT_TRUE(editorOpen());
    type(Qt::Key_Left);
    type(Qt::Key_Right);
    // A Left and a Right would cancel out in the column number, so the editor still being open is
    // what tells a moved caret from a moved cell.
    EXPECT_TRUE(editorOpen());
    EXPECT_EQ(board().currentCell().col, 4);
    type(Qt::Key_Down);
    EXPECT_FALSE(editorOpen());
    EXPECT_EQ(board().currentCell().row, 5);
}

TEST_F(BoardEntry, EnterTogglesTheEditorAndEscAndTabDoNothing) {
    selectCell({3, 3});
    type(Qt::Key_Return);
    EXPECT_TRUE(editorOpen());
    type(Qt::Key_Escape);
    EXPECT_TRUE(editorOpen());
    type(Qt::Key_Tab);
    EXPECT_TRUE(editorOpen());
    // Tab must not carry the focus away, neither from the open editor here nor from the grid once
    // Enter has closed it. Qt reports Shift+Tab as Key_Backtab, hence the separate key below.
    EXPECT_EQ(QApplication::focusWidget(), grid().cellEditor());
    type(Qt::Key_Return);
    EXPECT_FALSE(editorOpen());
    type(Qt::Key_Tab);
    type(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), &grid());
}

TEST_F(BoardEntry, AltWithADigitTypesNothing) {
    selectCell({3, 3});
    type(Qt::Key_5, Qt::AltModifier);
    EXPECT_EQ(text({3, 3}), "");
    EXPECT_FALSE(editorOpen());
}

TEST_F(BoardEntry, CtrlWithADigitTypesNothingAndItsReleaseStillPasses) {
    selectCell({3, 3});
    // Sent directly with an empty text, so that the events carry no character, only the key and
    // the Ctrl modifier.
    QTest::sendKeyEvent(QTest::Press, window(), Qt::Key_5, QString(), Qt::ControlModifier);
    QTest::sendKeyEvent(QTest::Release, window(), Qt::Key_5, QString(), Qt::ControlModifier);
    EXPECT_EQ(text({3, 3}), "");
    // the cell is still empty, so a digit goes in
    type(Qt::Key_6);
    EXPECT_EQ(text({3, 3}), "6");
}

TEST_F(BoardEntry, TheEditorTakesNoPasteNorMenuOfItsOwn) {
    // Filled first so that a paste which got through would show up in the cell. Ctrl+V and
    // Shift+Insert are the usual paste shortcuts, and a middle click pastes the selection on X11.
    QApplication::clipboard()->setText(QStringLiteral("123"));
    selectCell({3, 3});
    type(Qt::Key_Return);
    ASSERT_TRUE(editorOpen());
    auto* editor = grid().cellEditor();
    QTest::mouseClick(editor, Qt::MiddleButton);
    type(Qt::Key_V, Qt::ControlModifier);
    type(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(text({3, 3}), "");
    EXPECT_EQ(editor->contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_FALSE(editor->acceptDrops());
    EXPECT_FALSE(editor->testAttribute(Qt::WA_InputMethodEnabled));
}

TEST_F(BoardEntry, ClicksSelectOpenTheEditorOnTheCurrentCellAndNeverOnAGivenOne) {
    pressCell({2, 3});
    EXPECT_EQ(board().currentCell(), (Cell{2, 3}));
    EXPECT_FALSE(editorOpen()) << "a press on another cell only selects it";
    pressCell({2, 3});
    EXPECT_TRUE(editorOpen()) << "a press on the current cell opens the editor";
    // Pressing another cell closes the editor left open at {2, 3}. The next press falls on what is
    // now the current cell and would open the editor there if the 5 were not given.
    pressCell({0, 0});
    EXPECT_FALSE(editorOpen());
    pressCell({0, 0});
    EXPECT_FALSE(editorOpen()) << "the editor never stays open on a given cell";
    EXPECT_FALSE(grid().isEditing());
    // Enter can open the editor on a given cell where a click cannot, which sets up the right
    // press below.
    type(Qt::Key_Return);
    EXPECT_TRUE(editorOpen());
    // (a press on the open editor itself goes to the editor)
    pressCell({1, 1}, Qt::RightButton);
    EXPECT_FALSE(grid().isEditing()) << "any press on the board ends editing on a given cell";
    EXPECT_EQ(board().currentCell().col, 0) << "a right press selects nothing";
}

// The second press lands on a cell that the first has just made current, which as a separate press
// would open the editor. Starting from {2, 3} makes sure that {6, 6} is not current beforehand.
TEST_F(BoardEntry, TheSecondPressOfADoubleClickNeitherSelectsNorOpens) {
    pressCell({2, 3});
    QTest::mouseDClick(window(), Qt::LeftButton, Qt::NoModifier, cellCentre({6, 6}));
    // the first press of the double click selected the cell; the second did nothing more
    EXPECT_EQ(board().currentCell().col, 6);
    EXPECT_FALSE(editorOpen());
}

TEST_F(BoardEntry, ClearLoadAndSaveKeepTheCurrentCell) {
    fill({7, 6}, Qt::Key_4);
    selectCell({7, 4});
    const auto path = dir / "kept.sud";
    // Clearing comes before saving, so the file loaded back holds the cleared board and the 4 at
    // {7, 6} must stay gone.
    mainWindow->clearPlayersDigits();
    mainWindow->saveGame(path);
    mainWindow->loadGame(path);
    EXPECT_EQ(board().currentCell(), (Cell{7, 4}));
    EXPECT_EQ(text({7, 6}), "") << "Clear emptied the player's digit";
    EXPECT_EQ(text({0, 0}), "5") << "and kept the given one";
    // Shows that the cell kept as current also still receives the keys.
    type(Qt::Key_8);
    EXPECT_EQ(text({7, 4}), "8");
}

TEST_F(BoardEntry, KeysInTheAboutBoxAreJudgedAgainstTheBoard) {
    fill({4, 4}, Qt::Key_7);
    selectCell({6, 6});
    bool openAfterDigit = false;
    bool openAfterSpace = false;
    // The question marks stand for "never ran": if the callback did not reach the box, they would
    // remain and fail the comparison with an empty text.
    std::string afterDigit = "?";
    std::string afterSpace = "?";
    // Arranges for the keys to be sent once the box shows, then opens it. The closing Enter goes
    // to the box last, so the results have to be noted inside the callback while the box is still
    // up.
    const auto inAboutBox = [&](std::function<void(QWindow*)> keys) {
        whenModalShows([&, keys](QWidget* about) {
            keys(about->windowHandle());
            type(Qt::Key_Return, Qt::NoModifier, about->windowHandle());
        });
        mainWindow->showAbout();
    };
    inAboutBox([&](QWindow* box) {
        type(Qt::Key_3, Qt::NoModifier, box);
        afterDigit = text({6, 6});
        openAfterDigit = aboutBox()->isVisible();
    });
    // The second round needs a filled current cell, the 7 at {4, 4}, where the first used an empty
    // one.
    selectCell({4, 4});
    inAboutBox([&](QWindow* box) {
        type(Qt::Key_Space, Qt::NoModifier, box);
        afterSpace = text({4, 4});
        openAfterSpace = aboutBox()->isVisible();
    });
    EXPECT_EQ(afterDigit, "") << "a digit in the box does nothing to the empty board cell";
    EXPECT_TRUE(openAfterDigit);
    EXPECT_EQ(afterSpace, "") << "Space in the box empties the filled current cell";
    EXPECT_TRUE(openAfterSpace) << "and does not press the button";
    EXPECT_FALSE(aboutBox()->isVisible()) << "Enter closed the box";
}

class WelcomeKeys : public GameFixture {};

TEST_F(WelcomeKeys, SpaceDoesNotCloseTheWelcomeBoxButEnterAndEscDo) {
    for (const Qt::Key closing : {Qt::Key_Return, Qt::Key_Escape}) {
        // Each closing key gets a new main window, so the second round does not inherit the state
        // of the first.
        mainWindow.reset();
        bool openAfterSpace = false;
        bool openAfterLetter = false;
        QString shownText;
        QString title;
        whenModalShows([&](QWidget* box) {
            title = box->windowTitle();
            // The cast is unchecked and relies on the welcome box being a QMessageBox. Text and
            // title are copied here because the box is closed by the end of the callback.
            shownText = static_cast<QMessageBox*>(box)->text();
            type(Qt::Key_Space, Qt::NoModifier, box->windowHandle());
            openAfterSpace = box->isVisible();
            type(Qt::Key_O, Qt::NoModifier, box->windowHandle());
            openAfterLetter = box->isVisible();
            type(closing, Qt::NoModifier, box->windowHandle());
        });
        createMainWindow();
        mainWindow->restoreOrWelcome();
        EXPECT_EQ(title, "Velkaro");
        EXPECT_TRUE(openAfterSpace);
        EXPECT_TRUE(openAfterLetter);
        EXPECT_EQ(shownText.count(QLatin1Char('\n')), 8) << "nine lines";
        // Closing the box by either key leaves an empty board, equal to a default Position.
        EXPECT_TRUE(board().position() == Position{});
    }
}

} // namespace
