// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include "board/Position.h"

#include <QAccessibleInterface>
#include <QPointer>

namespace velkaro {

class BoardView;

// One cell of the board for assistive technology: "Row 3, column 5" in box 2, the cell's
// text as its value, read-only when given, focused and selected when it is the current
// cell. Its text is read-only here too: digits enter by keys alone, which the entry rules
// judge. While the in-place editor is open on the cell, the editor is its one child.
class BoardCellAccessible : public QAccessibleInterface,
                            public QAccessibleTableCellInterface,
                            public QAccessibleTextInterface {
public:
    BoardCellAccessible(BoardView* boardView, Cell cell);

    Cell cell() const { return place; }

    bool isValid() const override;
    // No object of its own: the board view's object stands for the table.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    QString text(QAccessible::Text type) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    bool isSelected() const override;
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return place.col; }
    int rowIndex() const override { return place.row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                             int* end) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                         int* end) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                            int* end) const override;

    // The box of 3 x 3 cells, 1 to 9 row by row.
    static int boxOf(Cell cell) { return cell.row / 3 * 3 + cell.col / 3 + 1; }
    static QString nameOf(Cell cell);

private:
    bool isCurrent() const;
    bool hasKeyboardFocus() const;
    bool editorOpenHere() const;
    QAccessibleInterface* editor() const;
    QString value() const;

    QPointer<BoardView> boardView;
    Cell place;
};

} // namespace velkaro
