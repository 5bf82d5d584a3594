// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include "board/Position.h"

#include <QAccessibleWidget>
#include <array>

namespace velkaro {

class BoardView;

// The board as assistive technology sees it: a table of 9 rows and 9 columns whose cells
// tell their place, hold the cell's text and are read-only where given. Qt creates it only
// when a screen reader or another client asks, and the board view's announcements below cost a
// single check while nobody listens.
class BoardAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit BoardAccessible(BoardView* boardView);
    ~BoardAccessible() override;

    BoardAccessible(const BoardAccessible&) = delete;
    BoardAccessible& operator=(const BoardAccessible&) = delete;

    // Tells whoever listens what the board view reports from now on.
    static void follow(BoardView* boardView);

    // What the board view reports, told on to whoever listens.
    static void currentCellMoved(BoardView* boardView, Cell from);
    static void focusArrived(BoardView* boardView);
    static void cellWritten(BoardView* boardView, Cell written);

    // While the whole board is replaced, as a load does, nothing is told: the cells that
    // end up changed are told once it is over, and then that the whole table changed.
    static void replacementBegins(BoardView* boardView);
    static void replacementEnds(BoardView* boardView);

    // Null where the board view's interface is not this one, as in a program without the factory.
    static BoardAccessible* of(BoardView* boardView);

    BoardView* boardView() const;
    // Null for a place off the board.
    QAccessibleInterface* cell(Cell at) const;
    QAccessibleInterface* currentCell() const;

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text type) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    // Never null: Qt's AT-SPI bridge takes a client's row and column to this unchecked, and
    // a place off the board gets a cell that spans nothing.
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override { return 1; }
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return BoardSize; }
    int rowCount() const override { return BoardSize; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    // The current cell is the only selection; rows and columns are never selected whole.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // The 81 cells stay the same objects whatever the board holds.
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    void announceMove(Cell from);
    void announceWrite(Cell changed);
    // A written cell's new text as a value change, where the platform's readers take one.
    static void announceValueChange(QAccessibleInterface* cell, const QString& value);
    void announceFocusSoon();
    void announceFocus();
    QString textOf(Cell cell) const;
    QAccessibleInterface* offBoardCell() const;

    mutable std::array<QAccessible::Id, CellCount> cellIds{};
    mutable QAccessible::Id offBoardId = 0;
    // What listeners were last told each cell holds, so that only real changes are told.
    std::array<QString, CellCount> toldTexts;
    bool focusPending = false;
    bool replacing = false;
};

} // namespace velkaro
