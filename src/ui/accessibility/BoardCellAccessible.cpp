// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "accessibility/BoardCellAccessible.h"

#include "accessibility/TextPieces.h"
#include "board/Board.h"
#include "widgets/BoardView.h"
#include "widgets/CellEditor.h"

#include <QFontMetrics>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace velkaro {

// Stands for one place on the board and keeps no copy of its content: text, state and geometry are
// read from the view on each call. The view can be gone while a client still holds the cell, so
// methods test for it first.
BoardCellAccessible::BoardCellAccessible(BoardView* boardView, Cell cell)
    : boardView(boardView)
    , place(cell) {}

QString BoardCellAccessible::nameOf(Cell cell) {
    // Rows and columns count from 0 in the code and from 1 for the user: row 0, column 4 is "Row
    // 1, column 5".
    return QStringLiteral("Row %1, column %2").arg(cell.row + 1).arg(cell.col + 1);
}

bool BoardCellAccessible::isValid() const {
    return !boardView.isNull();
}

QWindow* BoardCellAccessible::window() const {
    // The handle belongs to the top-level widget and is null until that has a native window.
    return boardView ? boardView->window()->windowHandle() : nullptr;
}

QAccessibleInterface* BoardCellAccessible::parent() const {
    return QAccessible::queryAccessibleInterface(boardView.data());
}

bool BoardCellAccessible::isCurrent() const {
    return boardView && boardView->currentCell() == place;
}

bool BoardCellAccessible::editorOpenHere() const {
    // The view has one editor, which belongs to the current cell. childCount, child and focusChild
    // all rest on this test, so they agree on whether the editor is there.
    return isCurrent() && boardView->isEditorOpen();
}

// While the editor is open on the cell, the editor is what has the focus.
bool BoardCellAccessible::hasKeyboardFocus() const {
    return isCurrent() && boardView->hasFocus();
}

QAccessibleInterface* BoardCellAccessible::editor() const {
    // Uses the view without a null test; callers go through editorOpenHere first, which is false
    // when the view is gone.
    return QAccessible::queryAccessibleInterface(boardView->cellEditor());
}

int BoardCellAccessible::childCount() const {
    return editorOpenHere() ? 1 : 0;
}

QAccessibleInterface* BoardCellAccessible::child(int index) const {
    return index == 0 && editorOpenHere() ? editor() : nullptr;
}

int BoardCellAccessible::indexOfChild(const QAccessibleInterface* child) const {
    // With the editor closed, child(0) is null, so without the first test a null argument would
    // match it and be given index 0.
    return child != nullptr && child == this->child(0) ? 0 : -1;
}

QAccessibleInterface* BoardCellAccessible::childAt(int x, int y) const {
    QAccessibleInterface* open = child(0);
    // Both the point and the editor's rectangle are in screen coordinates.
    return open != nullptr && open->rect().contains(x, y) ? open : nullptr;
}

QAccessibleInterface* BoardCellAccessible::focusChild() const {
    if (editorOpenHere() && boardView->cellEditor()->hasFocus()) {
        return editor();
    }
    return nullptr;
}

QString BoardCellAccessible::value() const {
    if (!boardView) {
        return {};
    }
    const std::string& bytes = boardView->shownBoard().cellText(place);
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

QString BoardCellAccessible::text(QAccessible::Text type) const {
    switch (type) {
    case QAccessible::Name:
        return nameOf(place);
    case QAccessible::Value:
        return value();
    case QAccessible::Description:
        return QStringLiteral("box %1").arg(boxOf(place));
    default:
        return {};
    }
}

QRect BoardCellAccessible::rect() const {
    if (!boardView) {
        return {};
    }
    const QRect cell = boardView->cellRect(place);
    // The corner is mapped to the screen and the size kept, since the view's cell rectangle is in
    // its own coordinates.
    return QRect(boardView->mapToGlobal(cell.topLeft()), cell.size());
}

QAccessible::State BoardCellAccessible::state() const {
    QAccessible::State state;
    if (!boardView) {
        // With the view gone, invalid is the one flag set; the lines below would read through a
        // null pointer.
        state.invalid = true;
        return state;
    }
    state.focusable = true;
    state.selectable = true;
    // Selected and focused differ: the current cell stays selected when the focus goes to the
    // editor or elsewhere.
    state.selected = isCurrent();
    state.focused = hasKeyboardFocus();
    const bool given = boardView->shownBoard().isGiven(place);
    state.readOnly = given;
    // The opposite of readOnly, so a given cell is told as fixed and any other as editable.
    state.editable = !given;
    state.invisible = !boardView->isVisible();
    return state;
}

void* BoardCellAccessible::interface_cast(QAccessible::InterfaceType type) {
    switch (type) {
    // Each cast picks the base asked for, because the caller gets a bare void* and takes it for
    // exactly that type.
    case QAccessible::TableCellInterface:
        return static_cast<QAccessibleTableCellInterface*>(this);
    case QAccessible::TextInterface:
        return static_cast<QAccessibleTextInterface*>(this);
    default:
        return nullptr;
    }
}

bool BoardCellAccessible::isSelected() const {
    return isCurrent();
}

// No part of a cell's text is selected, so any index gets the empty range from 0 to 0.
void BoardCellAccessible::selection(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = 0;
}

QString BoardCellAccessible::text(int startOffset, int endOffset) const {
    const QString whole = value();
    // A negative end means the end of the text, and one too large is cut to it. For "12345", the
    // range 2 to -1 becomes 2 to 5 and gives "345".
    if (endOffset < 0 || endOffset > whole.size()) {
        endOffset = int(whole.size());
    }
    // Comes after the end is settled, since clamp needs an upper bound of at least 0. A start past
    // the end gives an empty string.
    startOffset = std::clamp(startOffset, 0, endOffset);
    return whole.mid(startOffset, endOffset - startOffset);
}

int BoardCellAccessible::characterCount() const {
    // Counts UTF-16 units, as the offsets in the other text methods do.
    return int(value().size());
}

// Measured in the font and the place that the view paints the cell's text in.
QRect BoardCellAccessible::characterRect(int offset) const {
    const QString whole = value();
    if (!boardView || offset < 0 || offset >= whole.size()) {
        return {};
    }
    const QFontMetrics metrics(boardView->fontOf(place));
    const QRect area(boardView->mapToGlobal(boardView->textRect(place).topLeft()),
                     boardView->textRect(place).size());
    // The left edge is the width of the text before the character, so offset 0 starts at the
    // area's left edge.
    const int left = area.left() + metrics.horizontalAdvance(whole.left(offset));
    // Centres the line: an area 40 high with a font 16 high puts the text 12 below the top.
    const int top = area.top() + (area.height() - metrics.height()) / 2;
    return QRect(left, top, metrics.horizontalAdvance(whole.at(offset)), metrics.height());
}

int BoardCellAccessible::offsetAtPoint(const QPoint& point) const {
    const int count = characterCount();
    // Tries the characters in turn with characterRect, so the two methods agree; a point beside
    // the text gives -1, even inside the cell.
    for (int offset = 0; offset < count; ++offset) {
        if (characterRect(offset).contains(point)) {
            return offset;
        }
    }
    return -1;
}

// The text is one run without attributes, so the range covers all of it whatever the offset.
QString BoardCellAccessible::attributes(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

QString BoardCellAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary,
                                              int* start, int* end) const {
    // The pieces are cut afresh from the current value on each call, so the offsets fit the text
    // as it is now.
    return TextPieces(value(), boundary).before(offset, start, end);
}

QString BoardCellAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundary,
                                          int* start, int* end) const {
    return TextPieces(value(), boundary).at(offset, start, end);
}

QString BoardCellAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundary,
                                             int* start, int* end) const {
    return TextPieces(value(), boundary).after(offset, start, end);
}

} // namespace velkaro
