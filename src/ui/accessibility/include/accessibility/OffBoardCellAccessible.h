// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessibleInterface>
#include <QPointer>

namespace velkaro {

class BoardView;

// What the board answers for a row and column off the board: a cell that spans no rows and
// no columns, holds nothing and is never selected. Qt's AT-SPI bridge asks the table for
// such cells on a client's behalf and uses the answer without looking, so the table hands
// out this one rather than none.
class OffBoardCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    explicit OffBoardCellAccessible(BoardView* boardView);

    // It stands for no object: whoever checks learns that there is nothing here.
    bool isValid() const override { return false; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text) const override { return {}; }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return -1; }
    int rowIndex() const override { return -1; }
    int columnExtent() const override { return 0; }
    int rowExtent() const override { return 0; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    QPointer<BoardView> boardView;
};

} // namespace velkaro
