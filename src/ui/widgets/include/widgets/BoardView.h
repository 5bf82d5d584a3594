// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include "board/Board.h"
#include "widgets/BoardControl.h"

#include <QRect>
#include <QWidget>

class QPainter;

namespace velkaro {

class CellEditor;

// The 9 x 9 board: cells of 25 pixels behind one-pixel grid lines, the board's current cell
// with a focus rectangle, and an editor laid over it. The view paints the board's cells and
// hands what the player types into the editor, and the cell the player moves to, to its
// control; the current cell is the board's.
class BoardView : public QWidget {
    Q_OBJECT

public:
    static constexpr int CellSize = 25;
    static constexpr int LineWidth = 1;
    static constexpr int Pitch = CellSize + LineWidth;
    static constexpr int Extent = BoardSize * Pitch;

    // The font is the view's from the start: its editor lays its text out again in each
    // font it meets, and each one is one more to load.
    BoardView(const Board& board, BoardControl control, const QFont& font,
              QWidget* parent = nullptr);

    Cell currentCell() const { return board.currentCell(); }
    const Board& shownBoard() const { return board; }
    QRect cellRect(Cell cell) const;
    // Where a cell's text starts, left-aligned and centred from top to bottom, and the font
    // it is painted in: the bold face for a given digit, the regular one for a player's.
    QRect textRect(Cell cell) const { return cellRect(cell).adjusted(8, 1, 0, 0); }
    const QFont& fontOf(Cell cell) const;

    // Editing is the view's mode, the editor what shows it: a press of another mouse button
    // hides the editor but leaves the view editing, so that the next Enter ends editing
    // rather than opening the editor again.
    bool isEditing() const { return editing; }
    void openEditor();
    void closeEditor();
    bool isEditorOpen() const;
    // Built after the first paint, or at the first use before that.
    CellEditor* cellEditor();

signals:
    // What assistive technology is told about; each is sent as it happens.
    void cellChanged(Cell cell);
    void currentCellMoved(Cell from);
    void focusArrived();
    // The whole board is being replaced, as a load does; its cells' changes come between.
    void replacementBegins();
    void replacementEnds();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void press(QMouseEvent* event, bool secondPressOfDoubleClick);
    void moveCurrentCell(Cell cell);
    void moveByKey(int key);
    void showEditor();
    void hideEditor();
    void typeIntoEditor(QKeyEvent* event);
    void cellWritten(Cell cell);
    void editorEdited(const QString& text);
    void updateCurrentCell();
    void paintGridLines(QPainter& painter) const;
    void updateCellFonts();
    void paintCell(QPainter& painter, Cell cell) const;
    // The separators run over the whole board. They are painted once, after the cells and
    // the focus rectangle, so that they stay on top whichever cells are repainted.
    void paintBoxSeparators(QPainter& painter) const;
    void paintFocusRect(QPainter& painter, const QRect& rect) const;
    bool showsFocusRect() const;

    const Board& board;
    BoardControl control;
    CellEditor* editor = nullptr;
    Board::Subscription cellWrites;
    QFont playersFont;
    QFont givenFont;
    bool editing = false;
};

} // namespace velkaro
