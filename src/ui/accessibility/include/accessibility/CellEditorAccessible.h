// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessibleWidget>

namespace velkaro {

class CellEditor;
class BoardView;

// The in-place editor as the editable text of the cell it is open on: the cell is its
// parent and lends it its name. Assistive technology reads and selects its text but does
// not write it, for the text may enter only by keys, which the entry rules judge.
class CellEditorAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit CellEditorAccessible(CellEditor* editor);

    QAccessibleInterface* parent() const override;
    QString text(QAccessible::Text type) const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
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

private:
    CellEditor* editor() const;
    BoardView* boardView() const;
    QAccessibleInterface* cell() const;
};

} // namespace velkaro
