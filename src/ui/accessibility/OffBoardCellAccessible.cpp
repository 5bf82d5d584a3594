// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "accessibility/OffBoardCellAccessible.h"

#include "widgets/BoardView.h"

namespace velkaro {

// Marks itself invalid and invisible yet still answers as a table cell, with the board view's
// interface as its parent; the view is held by a QPointer, which turns null when the view is
// destroyed.
OffBoardCellAccessible::OffBoardCellAccessible(BoardView* boardView)
    : boardView(boardView) {}

QAccessibleInterface* OffBoardCellAccessible::parent() const {
    return QAccessible::queryAccessibleInterface(boardView.data());
}

QAccessible::State OffBoardCellAccessible::state() const {
    QAccessible::State state;
    state.invalid = true;
    state.invisible = true;
    return state;
}

void* OffBoardCellAccessible::interface_cast(QAccessible::InterfaceType type) {
    // The cast picks the table cell base before the type is lost.
    return type == QAccessible::TableCellInterface
               ? static_cast<QAccessibleTableCellInterface*>(this)
               : nullptr;
}

} // namespace velkaro
