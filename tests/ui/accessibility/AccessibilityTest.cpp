// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "support/GameFixture.h"
#include "widgets/CellEditor.h"
#include "widgets/MnemonicLabel.h"
#include "widgets/Picture.h"

#include <QAccessible>
#include <QtGui/private/qguiapplication_p.h>
#include <climits>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <string>
#include <vector>

using namespace velkaro;
using namespace velkaro::testing;

namespace {

// Given 5 at the top left, a player's 3 beside it, the rest empty.
const std::string Sample = "*53" + std::string(79, '0');

// One event as a client receives it: what happened, and to which object.
struct Told {
    QAccessible::Event type;
    // NoRole, with an empty name, when the event has no accessible interface behind it.
    QAccessible::Role role;
    QString name;
    QString text; // the text inserted or removed, where the event carries one
};

// Puts the events on one line for the message of a failed check, each as its number in
// QAccessible::Event, the object's name and the text in quotes.
std::string describe(const std::vector<Told>& events) {
    std::string all;
    for (const Told& event : events) {
        all += std::to_string(int(event.type)) + " " + event.name.toStdString() + " '" +
               event.text.toStdString() + "'; ";
    }
    return all;
}

// The casts rest on event->type(), since Qt gives each of these three types an event class of its
// own. An update carries the removed text as well; only the inserted text is kept.
QString textOf(QAccessibleEvent* event) {
    switch (event->type()) {
    case QAccessible::TextInserted:
        return static_cast<QAccessibleTextInsertEvent*>(event)->textInserted();
    case QAccessible::TextRemoved:
        return static_cast<QAccessibleTextRemoveEvent*>(event)->textRemoved();
    case QAccessible::TextUpdated:
        return static_cast<QAccessibleTextUpdateEvent*>(event)->textInserted();
    default:
        return {};
    }
}

// Goes through Qt's private headers to the object whose setActive() lets a test play the part of
// the screen reader.
QPlatformAccessibility* platformAccessibility() {
    return QGuiApplicationPrivate::platformIntegration()->accessibility();
}

// The game with a client listening, as when a screen reader runs: Qt's accessibility is
// switched on and every event it would send to the client is recorded instead.
class Accessibility : public GameFixture {
protected:
    // The order counts. Accessibility is on and the recorder in place before the game starts, and
    // the autosave is written before startGame() so that the board opens with Sample. What the
    // start itself tells is then dropped, so a test begins with an empty record.
    void SetUp() override {
        ASSERT_NE(platformAccessibility(), nullptr);
        platformAccessibility()->setActive(true);
        previousHandler = QAccessible::installUpdateHandler(&Accessibility::record);
        writeAutosave(Sample);
        startGame();
        // Delivers what the start has left in the event queue, which would otherwise reach the
        // record after it is cleared.
        QCoreApplication::processEvents();
        told().clear();
    }
    // The game is taken down while the recorder still stands, so its last events do not go to the
    // previous handler. The final clear() drops them, as the list outlives the test.
    void TearDown() override {
        GameFixture::TearDown();
        QAccessible::installUpdateHandler(previousHandler);
        platformAccessibility()->setActive(false);
        told().clear();
    }

    // Static because Qt takes a plain function as update handler, with no object to go with it.
    // SetUp() and TearDown() clear it, so no event passes from one test to the next.
    static std::vector<Told>& told() {
        static std::vector<Told> events;
        return events;
    }
    // Role, name and text are copied while the event is being told. The event belongs to the
    // caller, and the object may have another text or be gone by the time a test looks.
    static void record(QAccessibleEvent* event) {
        QAccessibleInterface* iface = event->accessibleInterface();
        told().push_back({event->type(), iface != nullptr ? iface->role() : QAccessible::NoRole,
                          iface != nullptr ? iface->text(QAccessible::Name) : QString(),
                          textOf(event)});
    }
    // Keeps the order of told(), so back() is the latest event of that type. The result is a copy
    // and stays good after told().clear().
    static std::vector<Told> toldOf(QAccessible::Event type) {
        std::vector<Told> found;
        for (const Told& event : told()) {
            if (event.type == type) {
                found.push_back(event);
            }
        }
        return found;
    }
    // The object that a client last heard had gained the focus.
    static QString lastFocus() {
        // An empty name also means that no focus event has come since the record was last cleared.
        const std::vector<Told> focus = toldOf(QAccessible::Focus);
        return focus.empty() ? QString() : focus.back().name;
    }

    QAccessibleInterface* board() const { return QAccessible::queryAccessibleInterface(&grid()); }
    // A Cell is written row first, both counted from 0: {0, 1} is the player's 3, named "Row 1,
    // column 2".
    QAccessibleInterface* cell(Cell at) const {
        return board()->tableInterface()->cellAt(at.row, at.col);
    }
    static bool given(QAccessibleInterface* cell) { return cell->state().readOnly; }

    QAccessible::UpdateHandler previousHandler = nullptr;
};

TEST_F(Accessibility, TheBoardIsATableOf81CellsThatTellTheirPlace) {
    QAccessibleInterface* table = board();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->role(), QAccessible::Table);
    ASSERT_NE(table->tableInterface(), nullptr);
    EXPECT_EQ(table->tableInterface()->rowCount(), 9);
    EXPECT_EQ(table->tableInterface()->columnCount(), 9);
    ASSERT_EQ(table->childCount(), 81);
    for (int index = 0; index < 81; ++index) {
        // Children run row by row. Index 58 is row 6, column 4, which a client hears as "Row 7,
        // column 5", since names count from 1.
        const int row = index / 9;
        const int col = index % 9;
        QAccessibleInterface* child = table->child(index);
        ASSERT_NE(child, nullptr) << index;
        EXPECT_EQ(child->role(), QAccessible::Cell);
        ASSERT_NE(child->tableCellInterface(), nullptr);
        EXPECT_EQ(child->tableCellInterface()->rowIndex(), row) << index;
        EXPECT_EQ(child->tableCellInterface()->columnIndex(), col) << index;
        // Compared by address: whichever way a client comes to a cell, it must get the same
        // object.
        EXPECT_EQ(child, table->tableInterface()->cellAt(row, col));
        EXPECT_EQ(table->indexOfChild(child), index);
        EXPECT_EQ(child->parent(), table);
        EXPECT_EQ(child->text(QAccessible::Name),
                  QStringLiteral("Row %1, column %2").arg(row + 1).arg(col + 1));
        // Boxes count from 1, left to right and then down. Row 4, column 7 gives 4 / 3 * 3 + 7 / 3
        // + 1 = 3 + 2 + 1, so box 6.
        EXPECT_EQ(child->text(QAccessible::Description),
                  QStringLiteral("box %1").arg(row / 3 * 3 + col / 3 + 1));
        // A client finds the cell under the pointer, and none on a grid line.
        const QRect area = child->rect();
        EXPECT_EQ(table->childAt(area.center().x(), area.center().y()), child) << index;
        // QRect::right() is the last pixel inside the cell, so one more is the first pixel outside
        // it. In the last column that lies past the board's cells, and there too no child may be
        // found.
        EXPECT_EQ(table->childAt(area.right() + 1, area.center().y()), nullptr) << index;
    }
}

TEST_F(Accessibility, ACellHoldsItsTextAndIsReadOnlyWhenGiven) {
    const struct {
        // Column first here, the other way round from Cell; the loop swaps them when it asks for
        // the cell.
        int col, row;
        const char* value;
        bool given;
    } cases[] = {
        {0, 0, "5", true},
        {1, 0, "3", false},
        {4, 4, "", false},
    };
    for (const auto& expected : cases) {
        QAccessibleInterface* at = cell({expected.row, expected.col});
        const QString value = QString::fromLatin1(expected.value);
        EXPECT_EQ(at->text(QAccessible::Value), value) << expected.col << "," << expected.row;
        ASSERT_NE(at->textInterface(), nullptr);
        // The text interface must agree with the value. For the empty cell the count is 0, so this
        // reads the range 0 to 0.
        EXPECT_EQ(at->textInterface()->text(0, at->textInterface()->characterCount()), value);
        EXPECT_EQ(at->state().readOnly, expected.given);
        EXPECT_EQ(at->state().editable, !expected.given);
    }
}

TEST_F(Accessibility, OnlyTheCurrentCellIsFocusedAndSelected) {
    selectCell({6, 4});
    for (int index = 0; index < 81; ++index) {
        QAccessibleInterface* at = board()->child(index);
        // Row 6, column 4 is child 6 * 9 + 4 = 58; the other 80 cells must show neither state.
        const bool current = index == 6 * 9 + 4;
        EXPECT_EQ(at->state().focused, current) << index;
        EXPECT_EQ(at->state().selected, current) << index;
    }
    // With no editor open the focus is the cell itself. Once an editor opens, focusChild() gives
    // the editor instead.
    EXPECT_EQ(board()->focusChild(), cell({6, 4}));
    const QList<QAccessibleInterface*> selected = board()->tableInterface()->selectedCells();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.front(), cell({6, 4}));
}

// The cursor starts at row 1, column 1, goes right to column 2 and then down to row 2. Both moves
// tell events, so the checks take the last of each type: the cell reached, and the cell just left.
TEST_F(Accessibility, AMoveTellsTheNewCellsFocusAndSelection) {
    type(Qt::Key_Right);
    type(Qt::Key_Down);
    QCoreApplication::processEvents();
    EXPECT_EQ(lastFocus(), QStringLiteral("Row 2, column 2")) << describe(told());
    const std::vector<Told> selected = toldOf(QAccessible::Selection);
    ASSERT_FALSE(selected.empty());
    EXPECT_EQ(selected.back().name, QStringLiteral("Row 2, column 2"));
    const std::vector<Told> unselected = toldOf(QAccessible::SelectionRemove);
    ASSERT_FALSE(unselected.empty());
    EXPECT_EQ(unselected.back().name, QStringLiteral("Row 1, column 2"));
}

TEST_F(Accessibility, ADigitTypedIsToldAsTheCellsNewTextAndTheFocusEndsOnTheCell) {
    selectCell({4, 4});
    // Drops what selectCell() told, so that the focus events below come from the typing alone.
    told().clear();
    type(Qt::Key_7);
    QCoreApplication::processEvents();
    bool cellTold = false;
    for (const Told& event : toldOf(QAccessible::TextInserted)) {
        // One match is enough. The editor may tell of the same digit under the same name, so the
        // role is compared to be sure that the cell spoke.
        cellTold = cellTold || (event.role == QAccessible::Cell &&
                                event.name == QStringLiteral("Row 5, column 5") &&
                                event.text == QStringLiteral("7"));
    }
    EXPECT_TRUE(cellTold) << describe(told());
    // The editor opened and closed; the client is left on the cell, not on the board.
    ASSERT_FALSE(toldOf(QAccessible::Focus).empty());
    // The role is needed beside the name: the open editor is called "Row 5, column 5" too, and the
    // name alone would not show which of the two has the focus.
    EXPECT_EQ(toldOf(QAccessible::Focus).back().role, QAccessible::Cell) << describe(told());
    EXPECT_EQ(lastFocus(), QStringLiteral("Row 5, column 5"));

    told().clear();
    type(Qt::Key_Delete);
    const std::vector<Told> removed = toldOf(QAccessible::TextRemoved);
    ASSERT_EQ(removed.size(), 1u) << "the release finds the cell empty: " << describe(told());
    EXPECT_EQ(removed.front().name, QStringLiteral("Row 5, column 5"));
    EXPECT_EQ(removed.front().text, QStringLiteral("7"));
}

TEST_F(Accessibility, ALoadTellsTheCellsThatChangedAndTheWholeBoard) {
    const auto puzzle = dir / "next.sud";
    // The given 5 stays, the player's 3 goes, a given 9 comes.
    writeBytes(puzzle, "Velkaro Savegame - (x)\r\n*50*9" + std::string(78, '0') + "\r\n");
    mainWindow->loadGame(puzzle);

    const std::vector<Told> reset = toldOf(QAccessible::TableModelChanged);
    // The whole board is told as changed once for the load, not once for each cell.
    ASSERT_EQ(reset.size(), 1u);
    EXPECT_EQ(reset.front().role, QAccessible::Table);
    // Insertions and removals go into one list in the order they were told, so the comparison
    // below also catches a wrong order, a repeat, or a word about the 5 that did not change.
    std::vector<std::string> changes;
    for (const Told& event : told()) {
        if (event.type == QAccessible::TextInserted || event.type == QAccessible::TextRemoved) {
            changes.push_back(event.name.toStdString() + " " + event.text.toStdString());
        }
    }
    EXPECT_EQ(changes, (std::vector<std::string>{"Row 1, column 2 3", "Row 1, column 3 9"}));
    // The read-only state follows the new puzzle, not the one the cells were first asked about.
    EXPECT_TRUE(given(cell({0, 2})));
    EXPECT_FALSE(given(cell({0, 1})));
}

TEST_F(Accessibility, TheOpenEditorIsTheFocusedCellsEditableText) {
    selectCell({4, 4});
    type(Qt::Key_Return);
    ASSERT_TRUE(grid().isEditorOpen());
    QAccessibleInterface* editor = QAccessible::queryAccessibleInterface(grid().cellEditor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->role(), QAccessible::EditableText);
    // For a client the editor hangs below the cell it edits, and the checks below follow the same
    // link down from cell to editor.
    EXPECT_EQ(editor->parent(), cell({4, 4}));
    EXPECT_EQ(editor->text(QAccessible::Name), QStringLiteral("Row 5, column 5"));
    EXPECT_TRUE(editor->state().focused);
    ASSERT_EQ(cell({4, 4})->childCount(), 1);
    EXPECT_EQ(cell({4, 4})->child(0), editor);
    EXPECT_EQ(board()->focusChild(), editor);
    EXPECT_FALSE(cell({4, 4})->state().focused) << "the editor has the focus, not the cell";
    EXPECT_EQ(lastFocus(), QStringLiteral("Row 5, column 5"));
    EXPECT_EQ(toldOf(QAccessible::Focus).back().role, QAccessible::EditableText);
    // The text enters by keys only, which the entry rules judge.
    EXPECT_EQ(editor->editableTextInterface(), nullptr);

    type(Qt::Key_Return);
    // The second Return closes the editor, and the cell must let go of its child with it; a client
    // would otherwise be led to an editor that is no longer open.
    EXPECT_EQ(cell({4, 4})->childCount(), 0);
}

// Qt's AT-SPI bridge hands a client's numbers to the table as they come and uses the cell it
// gets back without looking: every row, column and child index must give a cell to use.
TEST_F(Accessibility, TheTableAnswersForRowsColumnsAndIndexesOffTheBoard) {
    QAccessibleTableInterface* table = board()->tableInterface();
    const struct {
        // Used as a row and as a column in turn. 8 is the last on the board and 9 the first beyond
        // it; the ends of int would show up arithmetic done before the range is checked.
        int at;
        const char* row;
        const char* column;
    } descriptions[] = {
        {0, "Row 1", "Column 1"}, {8, "Row 9", "Column 9"}, {9, "", ""}, {-1, "", ""},
        {INT_MAX, "", ""},        {INT_MIN, "", ""},
    };
    for (const auto& expected : descriptions) {
        EXPECT_EQ(table->rowDescription(expected.at), QString::fromLatin1(expected.row));
        EXPECT_EQ(table->columnDescription(expected.at), QString::fromLatin1(expected.column));
    }
    // Each side of the board is passed alone, then both at once, the last two with extremes of
    // opposite sign.
    const struct {
        int row, column;
    } places[] = {{9, 0}, {0, 9}, {-1, 0}, {0, -1}, {9, 9}, {INT_MAX, INT_MIN}, {INT_MIN, INT_MAX}};
    for (const auto& place : places) {
        QAccessibleInterface* off = table->cellAt(place.row, place.column);
        // Off the board the answer is an object, not null. It has a cell interface but no extent,
        // no place and no selection, and it calls itself invalid.
        ASSERT_NE(off, nullptr) << place.row << "," << place.column;
        ASSERT_NE(off->tableCellInterface(), nullptr) << place.row << "," << place.column;
        EXPECT_EQ(off->tableCellInterface()->rowExtent(), 0);
        EXPECT_EQ(off->tableCellInterface()->columnExtent(), 0);
        EXPECT_FALSE(off->tableCellInterface()->isSelected());
        EXPECT_EQ(off->tableCellInterface()->rowIndex(), -1);
        EXPECT_FALSE(off->isValid()) << "a client learns that no cell is there";
        EXPECT_EQ(board()->indexOfChild(off), -1);
    }
    // The bridge turns a child index into a row and a column by dividing by 9.
    for (const int index : {-1, 81, -82, INT_MAX, INT_MIN}) {
        // C++ division rounds toward zero, so the remainder may be negative: -1 becomes row 0,
        // column -1, and -82 becomes row -9, column -1. INT_MAX leaves the remainder 1, a good
        // column in a row far off the board.
        QAccessibleInterface* off = table->cellAt(index / 9, index % 9);
        ASSERT_NE(off, nullptr) << index;
        ASSERT_NE(off->tableCellInterface(), nullptr) << index;
        // child() may answer null where cellAt() may not.
        EXPECT_EQ(board()->child(index), nullptr) << index;
    }
    // The last real cell must not fall to the range check.
    EXPECT_EQ(table->cellAt(8, 8), cell({8, 8}));
    EXPECT_EQ(cell({8, 8})->tableCellInterface()->rowExtent(), 1);
}

// What a client reads of a text at, before and after an offset: the piece and where it lies.
struct Piece {
    QString text;
    // From start up to, but not including, end; both are -1 where there is no piece.
    int start, end;
    bool operator==(const Piece&) const = default;
};

// GoogleTest prints a Piece with this when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Piece& piece) {
    return out << "'" << piece.text.toStdString() << "' " << piece.start << "-" << piece.end;
}

// Failure messages show these as numbers: 0 before, 1 at, 2 after.
enum class Where { Before, At, After };

Piece pieceOf(QAccessibleTextInterface* text, Where where, int offset,
              QAccessible::TextBoundaryType boundary) {
    // -7 is neither a position nor the -1 that means no piece, so a call that leaves start or end
    // unset fails the comparison.
    Piece piece{{}, -7, -7};
    switch (where) {
    case Where::Before:
        piece.text = text->textBeforeOffset(offset, boundary, &piece.start, &piece.end);
        break;
    case Where::At:
        piece.text = text->textAtOffset(offset, boundary, &piece.start, &piece.end);
        break;
    case Where::After:
        piece.text = text->textAfterOffset(offset, boundary, &piece.start, &piece.end);
        break;
    }
    return piece;
}

constexpr QAccessible::TextBoundaryType AllBoundaries[] = {
    QAccessible::CharBoundary,      QAccessible::WordBoundary, QAccessible::SentenceBoundary,
    QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary,
};

// A one-digit text, as a cell or the open editor holds it, read at every offset and boundary
// a screen reader may ask for. The end of the text is where the caret stands after a digit
// is typed; Qt's own answer for a word there never returns.
void expectPiecesOfADigit(QAccessibleTextInterface* text) {
    const Piece digit{QStringLiteral("3"), 0, 1};
    const Piece none{{}, -1, -1};
    const struct {
        Where where;
        // -1 stands for the end of the text, here offset 1, so its rows want the same as those for
        // 1.
        int offset;
        Piece word;      // also a sentence, a line, a paragraph and the whole text
        Piece character; // differs at the end, where no character follows
    } cases[] = {
        {Where::At, 0, digit, digit},    {Where::At, 1, digit, none},
        {Where::At, -1, digit, none},    {Where::Before, 0, none, none},
        {Where::Before, 1, none, digit}, {Where::Before, -1, none, digit},
        {Where::After, 0, none, none},   {Where::After, 1, none, none},
    };
    for (const auto& expected : cases) {
        for (const QAccessible::TextBoundaryType boundary : AllBoundaries) {
            // At the end the two part ways. The word at offset 1 is still the "3", so no word lies
            // before it, while the character before it is the "3" and none stands at it.
            const Piece& wanted =
                boundary == QAccessible::CharBoundary ? expected.character : expected.word;
            EXPECT_EQ(pieceOf(text, expected.where, expected.offset, boundary), wanted)
                << "where " << int(expected.where) << ", offset " << expected.offset
                << ", boundary " << int(boundary);
        }
    }
    // Off the text there is nothing, whatever the boundary.
    for (const int offset : {2, -2, INT_MAX, INT_MIN}) {
        // -2 has no meaning of its own as -1 has; it is off the text just as 2 is.
        for (const Where where : {Where::Before, Where::At, Where::After}) {
            for (const QAccessible::TextBoundaryType boundary : AllBoundaries) {
                EXPECT_EQ(pieceOf(text, where, offset, boundary), none)
                    << "offset " << offset << ", boundary " << int(boundary);
            }
        }
    }
}

TEST_F(Accessibility, ACellAndTheEditorAnswerForEveryOffsetAndBoundary) {
    {
        SCOPED_TRACE("the player's 3 in its cell");
        expectPiecesOfADigit(cell({0, 1})->textInterface());
    }
    {
        SCOPED_TRACE("an empty cell");
        // In an empty text offset 0 is start and end at once, so even a word or the whole text is
        // no piece.
        for (const int offset : {0, 1, -1, INT_MAX, INT_MIN}) {
            for (const QAccessible::TextBoundaryType boundary : AllBoundaries) {
                EXPECT_EQ(pieceOf(cell({4, 4})->textInterface(), Where::At, offset, boundary),
                          (Piece{{}, -1, -1}));
            }
        }
    }
    selectCell({0, 1});
    type(Qt::Key_Return);
    ASSERT_TRUE(grid().isEditorOpen());
    QAccessibleInterface* editor = QAccessible::queryAccessibleInterface(grid().cellEditor());
    // The editor opens with the caret behind the digit, at the very offset where word and
    // character answers differ.
    EXPECT_EQ(editor->textInterface()->cursorPosition(), 1);
    {
        SCOPED_TRACE("the open editor on the 3");
        expectPiecesOfADigit(editor->textInterface());
    }
}

// A client may select with any offsets; the editor selects what of them lies in its text.
TEST_F(Accessibility, TheEditorSelectsOnlyWithinItsText) {
    selectCell({0, 1});
    type(Qt::Key_Return);
    ASSERT_TRUE(grid().isEditorOpen());
    QAccessibleTextInterface* text =
        QAccessible::queryAccessibleInterface(grid().cellEditor())->textInterface();
    // Both ends are brought into 0 to 1 and the caret goes to the second. -5 to 9 becomes 0 to 1:
    // one selection, caret at 1. INT_MAX to INT_MIN becomes 1 to 0: still one selection, caret at
    // 0. Equal ends, as 1 to 1, select nothing but still move the caret.
    const struct {
        int start, end;
        int selectionCount;
        int cursor;
    } cases[] = {
        {0, INT_MAX, 1, 1},       {INT_MIN, 0, 0, 0}, {INT_MIN, INT_MAX, 1, 1},
        {INT_MAX, INT_MIN, 1, 0}, {1, 1, 0, 1},       {-5, 9, 1, 1},
    };
    for (const auto& expected : cases) {
        text->setSelection(0, expected.start, expected.end);
        EXPECT_EQ(text->selectionCount(), expected.selectionCount)
            << expected.start << " to " << expected.end;
        EXPECT_EQ(text->cursorPosition(), expected.cursor)
            << expected.start << " to " << expected.end;
        // Left unset, start would fail the check below. Positions within the text are wanted even
        // when nothing is selected.
        int start = -7;
        int end = -7;
        text->selection(0, &start, &end);
        EXPECT_GE(start, 0);
        EXPECT_LE(end, 1);
    }
    for (const int position : {INT_MAX, INT_MIN, -1, 2}) {
        text->setCursorPosition(position);
        EXPECT_GE(text->cursorPosition(), 0) << position;
        EXPECT_LE(text->cursorPosition(), 1) << position;
    }
    // Selecting and moving the caret must leave the digit as it was.
    EXPECT_EQ(grid().cellEditor()->text(), QStringLiteral("3"));
}

TEST_F(Accessibility, TheWindowHeaderAndPicturesAreNamed) {
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(mainWindow.get());
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), QStringLiteral("Velkaro"));

    QAccessibleInterface* header =
        QAccessible::queryAccessibleInterface(part<MnemonicLabel>("title"));
    EXPECT_EQ(header->role(), QAccessible::StaticText);
    EXPECT_EQ(header->text(QAccessible::Name), QStringLiteral("Velkaro (autosave)"));

    // The title takes the file's name without ".sud", so the ampersands reach a label that reads
    // them as marks for access keys.
    const auto puzzle = dir / "Tom && Jerry&s.sud";
    writeBytes(puzzle, "Velkaro Savegame - (x)\r\n" + std::string(81, '0') + "\r\n");
    told().clear();
    mainWindow->loadGame(puzzle);
    EXPECT_EQ(header->text(QAccessible::Name), QStringLiteral("Velkaro (Tom & Jerrys)"))
        << "read as shown: \"&&\" is one \"&\", a lone \"&\" marks an access key";
    const std::vector<Told> renamed = toldOf(QAccessible::NameChanged);
    // One load renames the header once; a second event would have a screen reader say the title
    // twice.
    ASSERT_EQ(renamed.size(), 1u);
    EXPECT_EQ(renamed.front().name, QStringLiteral("Velkaro (Tom & Jerrys)"));

    // A picture has no text to read out, so its name has to say what it shows.
    const struct {
        Picture* picture;
        const char* name;
    } pictures[] = {
        {part<Picture>("headerPicture"), "Sunset over a treeline"},
        {part<Picture>("logo"), "Sudoku, in kanji"},
    };
    for (const auto& expected : pictures) {
        QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(expected.picture);
        EXPECT_EQ(picture->role(), QAccessible::Graphic);
        EXPECT_EQ(picture->text(QAccessible::Name), QString::fromLatin1(expected.name));
    }
}

} // namespace
