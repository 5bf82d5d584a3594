// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "accessibility/CellEditorAccessible.h"

#include "accessibility/BoardAccessible.h"
#include "accessibility/TextPieces.h"
#include "board/Board.h"
#include "widgets/BoardView.h"
#include "widgets/CellEditor.h"

#include <QFontMetrics>
#include <algorithm>

namespace velkaro {

namespace {
// A line edit lays its text out this far inside its margins.
constexpr int LineEditTextInset = 2;
} // namespace

// Answers for the in-place editor by asking the line edit afresh on every call, keeping no state
// of its own. What depends on the board is reached from the editor's parent widget: the board view
// leads to its table, and the table to its current cell, which serves as parent and lends the
// name. Where that path ends in null, the plain widget's answers stand in. Range and selection
// offsets are cut to the text here, and the cutting into words or sentences is left to TextPieces.
CellEditorAccessible::CellEditorAccessible(CellEditor* editor)
    : QAccessibleWidget(editor, QAccessible::EditableText) {}

CellEditor* CellEditorAccessible::editor() const {
    // The unchecked cast rests on the constructor, which takes nothing but a CellEditor.
    return static_cast<CellEditor*>(widget());
}

BoardView* CellEditorAccessible::boardView() const {
    // Null when the editor has no parent or one of another class, so each caller tests the result.
    return qobject_cast<BoardView*>(editor()->parentWidget());
}

QAccessibleInterface* CellEditorAccessible::cell() const {
    BoardView* board = boardView();
    if (board == nullptr) {
        return nullptr;
    }
    BoardAccessible* table = BoardAccessible::of(board);
    // The cell is looked up, not remembered, so the answer holds only while the editor is open on
    // the current cell.
    return table != nullptr ? table->currentCell() : nullptr;
}

QAccessibleInterface* CellEditorAccessible::parent() const {
    // The widget's own parent would skip the cell; naming the cell keeps this in step with the
    // cell, which reports the editor as its child.
    if (QAccessibleInterface* openOn = cell()) {
        return openOn;
    }
    return QAccessibleWidget::parent();
}

QString CellEditorAccessible::text(QAccessible::Text type) const {
    switch (type) {
    case QAccessible::Name:
        if (QAccessibleInterface* openOn = cell()) {
            return openOn->text(QAccessible::Name);
        }
        break;
    case QAccessible::Value:
        return editor()->text();
    default:
        break;
    }
    return QAccessibleWidget::text(type);
}

QAccessible::State CellEditorAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.selectableText = true;
    if (const BoardView* board = boardView()) {
        // On a given cell both editable and readOnly are set: the role stays that of an edit
        // field, but its text is fixed.
        state.readOnly = board->shownBoard().isGiven(board->currentCell());
    }
    return state;
}

void* CellEditorAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) {
        // The caller gets a bare void pointer and reads it as the text interface, so the cast must
        // first pick that base; the object's own address may belong to another one.
        return static_cast<QAccessibleTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

void CellEditorAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = 0;
    // Any other index, or no selection, leaves the empty range 0 to 0 set above.
    if (selectionIndex == 0 && editor()->hasSelectedText()) {
        *startOffset = editor()->selectionStart();
        *endOffset = editor()->selectionEnd();
    }
}

int CellEditorAccessible::selectionCount() const {
    return editor()->hasSelectedText() ? 1 : 0;
}

void CellEditorAccessible::addSelection(int startOffset, int endOffset) {
    // A line edit holds one selection, so adding one replaces what was selected.
    setSelection(0, startOffset, endOffset);
}

void CellEditorAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) {
        editor()->deselect();
    }
}

void CellEditorAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0) {
        return;
    }
    // A client may ask for any offsets; the line edit takes only those within its text.
    const int length = characterCount();
    // With 3 characters, a request for 1 to 10 selects 2 characters from 1. A request for 3 to 1
    // gives a length of -2, which selects backwards.
    const int from = std::clamp(startOffset, 0, length);
    const int to = std::clamp(endOffset, 0, length);
    editor()->setSelection(from, to - from);
}

int CellEditorAccessible::cursorPosition() const {
    return editor()->cursorPosition();
}

void CellEditorAccessible::setCursorPosition(int position) {
    editor()->setCursorPosition(position);
}

QString CellEditorAccessible::text(int startOffset, int endOffset) const {
    const QString whole = editor()->text();
    // A negative end means the end of the text. The end is settled first because the start is then
    // held to it, so the length is never negative: in "abc", 2 to -1 gives "c", and 5 to 2 gives
    // nothing.
    if (endOffset < 0 || endOffset > whole.size()) {
        endOffset = int(whole.size());
    }
    startOffset = std::clamp(startOffset, 0, endOffset);
    return whole.mid(startOffset, endOffset - startOffset);
}

int CellEditorAccessible::characterCount() const {
    return int(editor()->text().size());
}

QRect CellEditorAccessible::characterRect(int offset) const {
    const QString whole = editor()->text();
    // The offset just past the last character is a caret place with no character, so it has no
    // rectangle either.
    if (offset < 0 || offset >= whole.size()) {
        return {};
    }
    const QFontMetrics metrics(editor()->font());
    const QMargins margins = editor()->textMargins();
    // The left edge is the width of all the text before the character: for offset 2, the first two
    // characters.
    const QPoint origin(LineEditTextInset + margins.left() +
                            metrics.horizontalAdvance(whole.left(offset)),
                        1 + margins.top());
    return QRect(editor()->mapToGlobal(origin),
                 QSize(metrics.horizontalAdvance(whole.at(offset)), metrics.height()));
}

int CellEditorAccessible::offsetAtPoint(const QPoint& point) const {
    const QPoint local = editor()->mapFromGlobal(point);
    // Inside the editor the answer is the nearest caret position, which may equal the text's
    // length.
    if (!editor()->rect().contains(local)) {
        return -1;
    }
    return editor()->cursorPositionAt(local);
}

QString CellEditorAccessible::attributes(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    // No attributes, reported as one run over the whole text.
    return {};
}

QString CellEditorAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary,
                                               int* start, int* end) const {
    return TextPieces(editor()->text(), boundary).before(offset, start, end);
}

QString CellEditorAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundary,
                                           int* start, int* end) const {
    return TextPieces(editor()->text(), boundary).at(offset, start, end);
}

QString CellEditorAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundary,
                                              int* start, int* end) const {
    return TextPieces(editor()->text(), boundary).after(offset, start, end);
}

} // namespace velkaro
