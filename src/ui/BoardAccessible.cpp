// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "ui/BoardAccessible.h"

#include "board/Board.h"
#include "ui/BoardCellAccessible.h"
#include "ui/BoardView.h"
#include "ui/CellEditor.h"
#include "ui/OffBoardCellAccessible.h"

#include <QTimer>

namespace velkaro {

namespace {
bool onBoard(int col, int row) {
    return col >= 0 && col < BoardSize && row >= 0 && row < BoardSize;
}

// Qt owns the interfaces registered with it and drops one whose object goes away; the next
// request makes it afresh.
template <class Make> QAccessibleInterface* registered(QAccessible::Id& id, Make make) {
    // An id of 0 means nothing was registered yet. An id whose interface Qt has dropped finds
    // nothing either, so both cases fall through to make(), and the new id overwrites the old one
    // through the reference.
    if (id != 0) {
        if (QAccessibleInterface* known = QAccessible::accessibleInterface(id)) {
            return known;
        }
    }
    QAccessibleInterface* const created = make();
    id = QAccessible::registerAccessibleInterface(created);
    return created;
}

// Ids of cells that no client asked for are still 0, and Qt may already have dropped others, so
// both are passed over.
void unregister(QAccessible::Id id) {
    if (id != 0 && QAccessible::accessibleInterface(id) != nullptr) {
        QAccessible::deleteAccessibleInterface(id);
    }
}
} // namespace

// Starts from the texts now on the board, so that the first write to a cell is compared with what
// a client could already read there.
BoardAccessible::BoardAccessible(BoardView* grid)
    : QAccessibleWidget(grid, QAccessible::Table) {
    for (int row = 0; row < BoardSize; ++row) {
        for (int col = 0; col < BoardSize; ++col) {
            toldTexts[indexOf(col, row)] = textOf(col, row);
        }
    }
}

BoardAccessible::~BoardAccessible() {
    for (const QAccessible::Id id : cellIds) {
        unregister(id);
    }
    unregister(offBoardId);
}

BoardAccessible* BoardAccessible::of(BoardView* grid) {
    // Null when the grid has no interface or one of another class, so callers check the result.
    return dynamic_cast<BoardAccessible*>(QAccessible::queryAccessibleInterface(grid));
}

BoardView* BoardAccessible::grid() const {
    return static_cast<BoardView*>(widget());
}

QString BoardAccessible::textOf(int col, int row) const {
    const std::string& bytes = grid()->shownBoard().cellText(col, row);
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

// Cells are made on first request and then reused by id. Off the board this gives null, unlike
// cellAt, which answers with the off-board cell.
QAccessibleInterface* BoardAccessible::cell(int col, int row) const {
    if (!onBoard(col, row)) {
        return nullptr;
    }
    return registered(cellIds[indexOf(col, row)],
                      [this, col, row] { return new BoardCellAccessible(grid(), col, row); });
}

QAccessibleInterface* BoardAccessible::offBoardCell() const {
    return registered(offBoardId, [this] { return new OffBoardCellAccessible(grid()); });
}

QAccessibleInterface* BoardAccessible::currentCell() const {
    return cell(grid()->currentCol(), grid()->currentRow());
}

void* BoardAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableInterface) {
        // The cast to the table base comes before the conversion to void*: with several base
        // classes, that base can lie at another address than the object itself.
        return static_cast<QAccessibleTableInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QString BoardAccessible::text(QAccessible::Text type) const {
    if (type == QAccessible::Name && widget()->accessibleName().isEmpty()) {
        return QStringLiteral("Board");
    }
    return QAccessibleWidget::text(type);
}

int BoardAccessible::childCount() const {
    return CellCount;
}

QAccessibleInterface* BoardAccessible::child(int index) const {
    if (index < 0 || index >= CellCount) {
        return nullptr;
    }
    // Children count along the rows: on a board 9 wide, index 11 is column 11 % 9 = 2, row 11 / 9
    // = 1.
    return cell(index % BoardSize, index / BoardSize);
}

int BoardAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const auto* boardCell = dynamic_cast<const BoardCellAccessible*>(child);
    // A cell that belongs to another board's interface is no child of this one, even though its
    // type matches.
    if (boardCell == nullptr || boardCell->parent() != this) {
        return -1;
    }
    return indexOf(boardCell->col(), boardCell->row());
}

QAccessibleInterface* BoardAccessible::childAt(int x, int y) const {
    const QPoint at = grid()->mapFromGlobal(QPoint(x, y));
    if (!grid()->rect().contains(at)) {
        return nullptr;
    }
    // Dividing by the pitch gives the cell whose square, grid line included, holds the point;
    // cellRect then tells the cell from the line.
    const int col = at.x() / BoardView::Pitch;
    const int row = at.y() / BoardView::Pitch;
    if (!grid()->cellRect(col, row).contains(at)) {
        return nullptr; // on a grid line
    }
    return cell(col, row);
}

QAccessibleInterface* BoardAccessible::focusChild() const {
    // The editor is asked first: while it has the focus, the grid's own hasFocus() is false and
    // the answer would be null.
    if (grid()->cellEditor()->hasFocus()) {
        return QAccessible::queryAccessibleInterface(grid()->cellEditor());
    }
    return grid()->hasFocus() ? currentCell() : nullptr;
}

QAccessibleInterface* BoardAccessible::cellAt(int row, int column) const {
    // The table interface names the row first, while cell and onBoard take the column first.
    return onBoard(column, row) ? cell(column, row) : offBoardCell();
}

QList<QAccessibleInterface*> BoardAccessible::selectedCells() const {
    return {currentCell()};
}

QString BoardAccessible::columnDescription(int column) const {
    if (column < 0 || column >= BoardSize) {
        return {};
    }
    return QStringLiteral("Column %1").arg(column + 1);
}

QString BoardAccessible::rowDescription(int row) const {
    if (row < 0 || row >= BoardSize) {
        return {};
    }
    return QStringLiteral("Row %1").arg(row + 1);
}

// To be called once the grid has moved: the old cell comes from the arguments, the new one from
// the grid's current position.
void BoardAccessible::currentCellMoved(BoardView* grid, int fromCol, int fromRow) {
    if (!QAccessible::isActive()) {
        return;
    }
    if (BoardAccessible* board = of(grid)) {
        board->announceMove(fromCol, fromRow);
    }
}

void BoardAccessible::focusArrived(BoardView* grid) {
    if (!QAccessible::isActive()) {
        return;
    }
    if (BoardAccessible* board = of(grid)) {
        board->announceFocusSoon();
    }
}

void BoardAccessible::cellWritten(BoardView* grid, int col, int row) {
    if (!QAccessible::isActive()) {
        return;
    }
    if (BoardAccessible* board = of(grid)) {
        board->announceWrite(col, row);
    }
}

// While this object lives, announceWrite stays silent; the destructor then tells the net result in
// one go.
BoardAccessible::Replacement::Replacement(BoardView* grid)
    : grid(grid) {
    if (!QAccessible::isActive()) {
        return;
    }
    if (BoardAccessible* board = of(grid)) {
        board->replacing = true;
    }
}

BoardAccessible::Replacement::~Replacement() {
    // The interface is looked up again, since accessibility may have been switched off, or the
    // interface dropped, since the constructor ran.
    BoardAccessible* board = QAccessible::isActive() ? of(grid) : nullptr;
    if (board == nullptr) {
        return;
    }
    // Must come before the loop, or announceWrite would return at once for each cell. Cells whose
    // text ends up as last told stay silent: one that went from "5" to empty and back to "5" sends
    // no text event.
    board->replacing = false;
    for (int row = 0; row < BoardSize; ++row) {
        for (int col = 0; col < BoardSize; ++col) {
            board->announceWrite(col, row);
        }
    }
    QAccessibleTableModelChangeEvent event(board, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&event);
}

void BoardAccessible::announceMove(int fromCol, int fromRow) {
    // The starting cell must be on the board, as cell() gives null for any other and the event
    // needs an interface.
    QAccessibleEvent left(cell(fromCol, fromRow), QAccessible::SelectionRemove);
    QAccessible::updateAccessibility(&left);
    QAccessibleEvent entered(currentCell(), QAccessible::Selection);
    QAccessible::updateAccessibility(&entered);
    // A move that closed the editor gave the grid the focus back, and that focus is told
    // once Qt has told its own.
    if (!focusPending) {
        announceFocus();
    }
}

// Qt tells a client that the grid has the focus after the grid's focus-in handler has run;
// the current cell's focus is told after that, so that the client ends on the cell.
void BoardAccessible::announceFocusSoon() {
    if (focusPending) {
        return;
    }
    focusPending = true;
    // A zero timer fires once control is back in the event loop. With the grid as its context, it
    // is dropped if the grid is destroyed first, and the interface is looked up afresh because it
    // may have gone in the meantime. Until it fires, focusPending folds further requests into this
    // one.
    QTimer::singleShot(0, grid(), [grid = grid()] {
        if (BoardAccessible* board = of(grid)) {
            board->focusPending = false;
            board->announceFocus();
        }
    });
}

void BoardAccessible::announceFocus() {
    // By the time a delayed call runs, the focus may have moved on, for instance into the cell
    // editor.
    if (!grid()->hasFocus()) {
        return;
    }
    QAccessibleEvent event(currentCell(), QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

void BoardAccessible::announceWrite(int col, int row) {
    if (replacing) {
        return; // told when the replacement is over, for what it changed
    }
    const int index = indexOf(col, row);
    // The comparison is with the text last told, not with the board before this write, so repeated
    // writes of one text are told once.
    const QString before = toldTexts[index];
    const QString after = textOf(col, row);
    if (before == after) {
        return;
    }
    toldTexts[index] = after;
    QAccessibleInterface* written = cell(col, row);
    // A cell's value is its text, so the change is told as a text change, which every
    // platform reads. AT-SPI takes a value change only from numeric values and warns about
    // any other; Windows reads the value change of a text as the cell's new value.
#ifdef Q_OS_WIN
    QAccessibleValueChangeEvent valueChange(written, after);
    QAccessible::updateAccessibility(&valueChange);
#endif
    // The kind of event follows from which side is empty: "" to "5" is an insertion, "5" to "" a
    // removal, "5" to "7" an update, each at offset 0.
    if (before.isEmpty()) {
        QAccessibleTextInsertEvent inserted(written, 0, after);
        QAccessible::updateAccessibility(&inserted);
    } else if (after.isEmpty()) {
        QAccessibleTextRemoveEvent removed(written, 0, before);
        QAccessible::updateAccessibility(&removed);
    } else {
        QAccessibleTextUpdateEvent updated(written, 0, before, after);
        QAccessible::updateAccessibility(&updated);
    }
}

} // namespace velkaro
