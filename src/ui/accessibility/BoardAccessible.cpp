// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "accessibility/BoardAccessible.h"

#include "accessibility/BoardCellAccessible.h"
#include "accessibility/OffBoardCellAccessible.h"
#include "board/Board.h"
#include "widgets/BoardView.h"
#include "widgets/CellEditor.h"

#include <QTimer>

namespace velkaro {

namespace {
// Guards what is indexed by cell: cellIndex is used on cellIds, so a place outside the board has
// to be turned away before it gets there.
bool onBoard(Cell cell) {
    return cell.col >= 0 && cell.col < BoardSize && cell.row >= 0 && cell.row < BoardSize;
}

// Qt owns the interfaces registered with it and drops one whose object goes away; the next
// request makes it afresh.
template <class Make> QAccessibleInterface* registered(QAccessible::Id& id, Make make) {
    if (id != 0) {
        // An id that Qt no longer knows gives null here, and control falls through to make a new
        // interface whose id replaces the old one.
        if (QAccessibleInterface* known = QAccessible::accessibleInterface(id)) {
            return known;
        }
    }
    QAccessibleInterface* const created = make();
    id = QAccessible::registerAccessibleInterface(created);
    return created;
}

void unregister(QAccessible::Id id) {
    // Id 0 marks an interface that nobody has asked for yet; the second test skips one that Qt has
    // already dropped.
    if (id != 0 && QAccessible::accessibleInterface(id) != nullptr) {
        QAccessible::deleteAccessibleInterface(id);
    }
}
} // namespace

// Presents the board view as a table whose cells are made on demand. The texts recorded here count
// as already told, and announceWrite compares later writes with them.
BoardAccessible::BoardAccessible(BoardView* boardView)
    : QAccessibleWidget(boardView, QAccessible::Table) {
    for (int i = 0; i < CellCount; ++i) {
        toldTexts[i] = textOf(cellFromIndex(i));
    }
}

BoardAccessible::~BoardAccessible() {
    // This object holds ids, not the interfaces themselves, so whatever it registered is taken out
    // of Qt's registry here; otherwise the cells would outlive their table.
    for (const QAccessible::Id id : cellIds) {
        unregister(id);
    }
    unregister(offBoardId);
}

BoardAccessible* BoardAccessible::of(BoardView* boardView) {
    // The query creates the interface if the view has none yet. The cast gives null for an
    // interface of another type, so callers test the result.
    return dynamic_cast<BoardAccessible*>(QAccessible::queryAccessibleInterface(boardView));
}

BoardView* BoardAccessible::boardView() const {
    return static_cast<BoardView*>(widget());
}

QString BoardAccessible::textOf(Cell cell) const {
    const std::string& bytes = boardView()->shownBoard().cellText(cell);
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

QAccessibleInterface* BoardAccessible::cell(Cell at) const {
    // Null is the answer for a child or a hit outside the board; cellAt gives the off-board cell
    // instead.
    if (!onBoard(at)) {
        return nullptr;
    }
    return registered(cellIds[cellIndex(at)],
                      [this, at] { return new BoardCellAccessible(boardView(), at); });
}

QAccessibleInterface* BoardAccessible::offBoardCell() const {
    return registered(offBoardId, [this] { return new OffBoardCellAccessible(boardView()); });
}

QAccessibleInterface* BoardAccessible::currentCell() const {
    return cell(boardView()->currentCell());
}

void* BoardAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableInterface) {
        // The cast matters because the result travels as void*: it must hold the address of the
        // table base, which can differ from this.
        return static_cast<QAccessibleTableInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QString BoardAccessible::text(QAccessible::Text type) const {
    // A name set on the widget wins, since the base class then answers; "Board" stands in when
    // there is none.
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
    return cell(cellFromIndex(index));
}

int BoardAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const auto* boardCell = dynamic_cast<const BoardCellAccessible*>(child);
    // The parent test turns away a cell of another board, whose index would otherwise be taken for
    // one of this table's.
    if (boardCell == nullptr || boardCell->parent() != this) {
        return -1;
    }
    return cellIndex(boardCell->cell());
}

QAccessibleInterface* BoardAccessible::childAt(int x, int y) const {
    const QPoint at = boardView()->mapFromGlobal(QPoint(x, y));
    // Tested before the division, which rounds towards zero: a point just left of the view, at x =
    // -5, would otherwise count as column 0.
    if (!boardView()->rect().contains(at)) {
        return nullptr;
    }
    // Rows come from y and columns from x. If Pitch were 40, the point (85, 10) would fall in row
    // 0, column 2.
    const Cell under{at.y() / BoardView::Pitch, at.x() / BoardView::Pitch};
    if (!boardView()->cellRect(under).contains(at)) {
        return nullptr; // on a grid line
    }
    return cell(under);
}

QAccessibleInterface* BoardAccessible::focusChild() const {
    // The editor is asked first because the board view itself does not have the focus while its
    // editor does.
    if (boardView()->cellEditor()->hasFocus()) {
        return QAccessible::queryAccessibleInterface(boardView()->cellEditor());
    }
    return boardView()->hasFocus() ? currentCell() : nullptr;
}

QAccessibleInterface* BoardAccessible::cellAt(int row, int column) const {
    const Cell asked{row, column};
    return onBoard(asked) ? cell(asked) : offBoardCell();
}

QList<QAccessibleInterface*> BoardAccessible::selectedCells() const {
    // The selection is the current cell, one at a time; the cell's own selected state follows the
    // same rule.
    return {currentCell()};
}

QString BoardAccessible::columnDescription(int column) const {
    if (column < 0 || column >= BoardSize) {
        return {};
    }
    // Indexes count from 0 and the spoken names from 1, so column 0 is "Column 1".
    return QStringLiteral("Column %1").arg(column + 1);
}

QString BoardAccessible::rowDescription(int row) const {
    if (row < 0 || row >= BoardSize) {
        return {};
    }
    return QStringLiteral("Row %1").arg(row + 1);
}

// Ties the view's signals to the static handlers below. The view is also the context object, so
// the connections end with it. The lambdas hold the view and not the accessible, which is looked
// up anew on each signal. Calling this twice for one view would run each handler twice.
void BoardAccessible::follow(BoardView* boardView) {
    QObject::connect(boardView, &BoardView::cellChanged, boardView,
                     [boardView](Cell written) { cellWritten(boardView, written); });
    QObject::connect(boardView, &BoardView::currentCellMoved, boardView,
                     [boardView](Cell from) { currentCellMoved(boardView, from); });
    QObject::connect(boardView, &BoardView::focusArrived, boardView,
                     [boardView] { focusArrived(boardView); });
    QObject::connect(boardView, &BoardView::replacementBegins, boardView,
                     [boardView] { replacementBegins(boardView); });
    QObject::connect(boardView, &BoardView::replacementEnds, boardView,
                     [boardView] { replacementEnds(boardView); });
}

void BoardAccessible::currentCellMoved(BoardView* boardView, Cell from) {
    // Tested before of(), which would create the interface, so that nothing is built while no
    // client listens. The other handlers do the same.
    if (!QAccessible::isActive()) {
        return;
    }
    if (BoardAccessible* board = of(boardView)) {
        board->announceMove(from);
    }
}

void BoardAccessible::focusArrived(BoardView* boardView) {
    if (!QAccessible::isActive()) {
        return;
    }
    if (BoardAccessible* board = of(boardView)) {
        board->announceFocusSoon();
    }
}

void BoardAccessible::cellWritten(BoardView* boardView, Cell written) {
    if (!QAccessible::isActive()) {
        return;
    }
    if (BoardAccessible* board = of(boardView)) {
        board->announceWrite(written);
    }
}

void BoardAccessible::replacementBegins(BoardView* boardView) {
    if (!QAccessible::isActive()) {
        return;
    }
    if (BoardAccessible* board = of(boardView)) {
        // From here to replacementEnds, announceWrite returns at once and leaves toldTexts as it
        // was, which keeps the old texts for the comparison at the end.
        board->replacing = true;
    }
}

void BoardAccessible::replacementEnds(BoardView* boardView) {
    BoardAccessible* board = QAccessible::isActive() ? of(boardView) : nullptr;
    if (board == nullptr) {
        return;
    }
    // Must be cleared before the loop, or announceWrite would return early for each cell. The loop
    // visits the whole board, but cells whose text is unchanged tell nothing.
    board->replacing = false;
    for (int i = 0; i < CellCount; ++i) {
        board->announceWrite(cellFromIndex(i));
    }
    QAccessibleTableModelChangeEvent event(board, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&event);
}

void BoardAccessible::announceMove(Cell from) {
    // The view has already moved, so the old cell comes from the argument and the new one from
    // currentCell(). The old selection is withdrawn before the new one is told.
    QAccessibleEvent left(cell(from), QAccessible::SelectionRemove);
    QAccessible::updateAccessibility(&left);
    QAccessibleEvent entered(currentCell(), QAccessible::Selection);
    QAccessible::updateAccessibility(&entered);
    // A move that closed the editor gave the board view the focus back, and that focus is told
    // once Qt has told its own.
    if (!focusPending) {
        // When a focus is pending, the queued announcement reads the current cell as it runs and
        // so tells the new one.
        announceFocus();
    }
}

// Qt tells a client that the board view has the focus after the board view's focus-in handler has
// run; the current cell's focus is told after that, so that the client ends on the cell.
void BoardAccessible::announceFocusSoon() {
    // Several arrivals before the timer fires lead to one announcement.
    if (focusPending) {
        return;
    }
    focusPending = true;
    // The zero timer runs once control is back in the event loop. It looks the accessible up
    // again, since this one may be gone by then, and the view as context cancels it if the view is
    // destroyed.
    QTimer::singleShot(0, boardView(), [boardView = boardView()] {
        if (BoardAccessible* board = of(boardView)) {
            board->focusPending = false;
            board->announceFocus();
        }
    });
}

void BoardAccessible::announceFocus() {
    // The focus can have left between the request and this call; the cell must not be told as
    // focused then.
    if (!boardView()->hasFocus()) {
        return;
    }
    QAccessibleEvent event(currentCell(), QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

void BoardAccessible::announceWrite(Cell changed) {
    if (replacing) {
        return; // told when the replacement is over, for what it changed
    }
    const int index = cellIndex(changed);
    // Copied before the entry is overwritten below, since the remove and update events need the
    // old text.
    const QString before = toldTexts[index];
    const QString after = textOf(changed);
    if (before == after) {
        return;
    }
    toldTexts[index] = after;
    QAccessibleInterface* written = cell(changed);
    // A cell's value is its text, so the change is told as a text change, which every
    // platform reads.
    announceValueChange(written, after);
    // Offsets are 0 because the whole text changes: "" to "5" is an insertion, "5" to "" a
    // removal, and "5" to "7" an update.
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
