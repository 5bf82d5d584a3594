#pragma once

#include "ui/Control.h"

#include <QRect>

namespace velkaro {

class Board;
class Canvas;
class InplaceEditor;

// The 9 x 9 board grid: cells of 25 pixels behind one-pixel grid lines, a current cell
// with a focus rectangle, an in-place editor, and a paint callback for every cell inside
// the region being repainted. The cell texts are the board's: the grid shows them, and
// writes back what the player types into the editor.
class StringGrid : public Control {
    Q_OBJECT

public:
    static constexpr int CellSize = 25;
    static constexpr int LineWidth = 1;
    static constexpr int Pitch = CellSize + LineWidth;
    static constexpr int Count = 9;
    static constexpr int Extent = Count * Pitch;

    // The font is the grid's from the start: its editor lays its text out again in each
    // font it meets, and each one is one more to load.
    StringGrid(Board& board, const QFont& font, QWidget* parent = nullptr);

    int col() const { return currentCol; }
    int row() const { return currentRow; }
    const Board& shownBoard() const { return board; }
    QRect cellRect(int col, int row) const;

    bool editorMode() const { return editing; }
    void setEditorMode(bool on);
    bool isEditorOpen() const;
    // Built after the first paint, or at the first use before that.
    InplaceEditor* inplaceEditor();

    void setFontColor(QColor color);
    QColor fontColor() const { return textColor; }

signals:
    // Asked before the current cell moves; the move happens only if canSelect stays true.
    void selectCell(int col, int row, bool& canSelect);
    void drawCell(int col, int row, const QRect& rect, Canvas& canvas);
    // Drawn last, over the cells and the focus rectangle, in every repaint whatever its
    // region: what is painted here looks the same after a partial repaint as after a full one.
    void drawOverCells(Canvas& canvas);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void press(QMouseEvent* event, bool secondPressOfDoubleClick);
    void moveCurrentCell(int col, int row);
    void moveByKey(int key);
    void showEditor();
    void hideEditor();
    void typeIntoEditor(QKeyEvent* event);
    void cellWritten(int col, int row);
    void editorEdited(const QString& text);
    void applyFontColor();
    void updateCurrentCell();
    void paintGridLines(QPainter& painter) const;
    bool showsFocusRect() const;

    Board& board;
    InplaceEditor* editor = nullptr;
    QColor textColor;
    int currentCol = 0;
    int currentRow = 0;
    bool editing = false;
};

} // namespace velkaro
