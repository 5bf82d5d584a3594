/*
 * Draws the board's cells, tracks the current one and edits it through a single line editor that
 * is moved from cell to cell. Typed text goes from the editor through editorEdited to the board,
 * and the board's write callback leads to cellWritten, which repaints the cell and brings an open
 * editor up to date. What a cell contains on screen is left to whoever is connected to drawCell
 * and drawOverCells.
 */
#include "ui/StringGrid.h"

#include "board/Board.h"
#include "ui/BoardAccessible.h"
#include "ui/Canvas.h"
#include "ui/Colors.h"
#include "ui/InplaceEditor.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>

namespace velkaro {

namespace {
QString textOf(const std::string& bytes) {
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

bool typesText(const QKeyEvent& event) {
    const auto modifiers = event.modifiers();
    // Alt alone belongs to menus and shortcuts, but Ctrl and Alt together are how Windows reports
    // AltGr, which can type a character.
    if (modifiers.testFlag(Qt::AltModifier) && !modifiers.testFlag(Qt::ControlModifier)) {
        return false;
    }
    const QString text = event.text();
    return !text.isEmpty() && text.front().isPrint();
}
} // namespace

StringGrid::StringGrid(Board& board, const QFont& font, QWidget* parent)
    : Control(parent)
    , board(board)
    , textColor(clMaroon) {
    setFont(font);
    setFixedSize(Extent, Extent);
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the background, so paintEvent has to cover the whole widget: nine cells
    // of 25 pixels and nine lines of 1 make up the Extent of 234.
    setAttribute(Qt::WA_OpaquePaintEvent);
    board.onCellWritten([this](int col, int row) { cellWritten(col, row); });
}

InplaceEditor* StringGrid::inplaceEditor() {
    if (editor == nullptr) {
        editor = new InplaceEditor(this);
        applyFontColor();
        // textEdited fires for the player's edits but not for setText, so the refresh in
        // cellWritten is not written back to the board.
        connect(editor, &QLineEdit::textEdited, this, &StringGrid::editorEdited);
        connect(editor, &InplaceEditor::gridKey, this, &StringGrid::keyPressEvent);
    }
    return editor;
}

void StringGrid::setFontColor(QColor color) {
    textColor = color;
    if (editor != nullptr) {
        applyFontColor();
    }
}

void StringGrid::applyFontColor() {
    QPalette colours = editor->palette();
    colours.setColor(QPalette::Text, textColor);
    editor->setPalette(colours);
}

QRect StringGrid::cellRect(int col, int row) const {
    return QRect(col * Pitch, row * Pitch, CellSize, CellSize);
}

bool StringGrid::isEditorOpen() const {
    return editor != nullptr && editor->isVisible();
}

void StringGrid::setEditorMode(bool on) {
    if (on) {
        editing = true;
        showEditor();
    } else {
        editing = false;
        hideEditor();
    }
}

void StringGrid::showEditor() {
    if (isEditorOpen()) {
        return;
    }
    InplaceEditor* const opened = inplaceEditor();
    opened->setFont(font());
    opened->setGeometry(cellRect(currentCol, currentRow));
    opened->setText(textOf(board.cellText(currentCol, currentRow)));
    // With everything selected, the first character typed replaces the cell's old text.
    opened->selectAll();
    opened->show();
    opened->setFocus();
    updateCurrentCell();
}

void StringGrid::hideEditor() {
    if (!isEditorOpen()) {
        return;
    }
    // Read before hiding, as a hidden widget loses the focus. Taking it back here keeps the arrow
    // keys coming to the grid.
    const bool hadFocus = editor->hasFocus();
    editor->hide();
    if (hadFocus) {
        setFocus();
    }
    updateCurrentCell();
}

void StringGrid::editorEdited(const QString& text) {
    board.setCellText(currentCol, currentRow, text.toStdString());
}

void StringGrid::cellWritten(int col, int row) {
    update(cellRect(col, row));
    BoardAccessible::cellWritten(this, col, row);
    if (col == currentCol && row == currentRow && isEditorOpen()) {
        const QString text = textOf(board.cellText(col, row));
        // When the write came from the editor itself the texts already match, and setting the text
        // again would move the player's cursor to the end.
        if (editor->text() != text) {
            editor->setText(text);
        }
    }
}

void StringGrid::updateCurrentCell() {
    update(cellRect(currentCol, currentRow));
}

void StringGrid::moveCurrentCell(int col, int row) {
    if (col == currentCol && row == currentRow) {
        return;
    }
    bool canSelect = true;
    // Handlers must be connected directly: canSelect is a reference to a local variable and is
    // read as soon as emit returns.
    emit selectCell(col, row, canSelect);
    if (!canSelect) {
        return;
    }
    // Closed while currentCol and currentRow still name the old cell, so that the repaint
    // requested by hideEditor falls on the cell the editor covered.
    setEditorMode(false);
    updateCurrentCell();
    const int fromCol = currentCol;
    const int fromRow = currentRow;
    currentCol = col;
    currentRow = row;
    updateCurrentCell();
    BoardAccessible::currentCellMoved(this, fromCol, fromRow);
}

void StringGrid::moveByKey(int key) {
    int col = currentCol;
    int row = currentRow;
    switch (key) {
    case Qt::Key_Left:
        --col;
        break;
    case Qt::Key_Right:
        ++col;
        break;
    case Qt::Key_Up:
        --row;
        break;
    case Qt::Key_Down:
        ++row;
        break;
    default:
        return;
    }
    // At the edge the cell stays put: Right in column 8 gives 9, clamped back to 8, and
    // moveCurrentCell returns without asking selectCell.
    moveCurrentCell(std::clamp(col, 0, Count - 1), std::clamp(row, 0, Count - 1));
}

void StringGrid::typeIntoEditor(QKeyEvent* event) {
    editing = true;
    showEditor();
    // The editor must be open before it gets this copy of the key, so that the character which
    // opened it is also typed into it.
    QKeyEvent typed(event->type(), event->key(), event->modifiers(), event->text(),
                    event->isAutoRepeat(), static_cast<quint16>(event->count()));
    QCoreApplication::sendEvent(inplaceEditor(), &typed);
}

void StringGrid::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        moveByKey(event->key());
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        setEditorMode(!editing);
        return;
    default:
        break;
    }
    if (typesText(*event)) {
        typeIntoEditor(event);
        return;
    }
    // Lets Qt offer the key to the parent widget, where window-wide keys are handled.
    event->ignore();
}

void StringGrid::press(QMouseEvent* event, bool secondPressOfDoubleClick) {
    hideEditor();
    setFocus(Qt::MouseFocusReason);
    if (event->button() == Qt::LeftButton && !secondPressOfDoubleClick) {
        const QPoint at = event->position().toPoint();
        // A grid line counts with the cell before it: x 25 gives 25 / 26 = 0, and x 26 gives 1.
        // Clamping keeps positions outside the grid on an edge cell.
        const int col = std::clamp(at.x() / Pitch, 0, Count - 1);
        const int row = std::clamp(at.y() / Pitch, 0, Count - 1);
        // Pressing the current cell opens the editor; pressing another only moves there. The
        // second press of a double click does neither.
        if (col == currentCol && row == currentRow) {
            setEditorMode(true);
        } else {
            moveCurrentCell(col, row);
        }
    }
    event->accept();
    // Emitted last, so that handlers find the new current cell and can still close an editor this
    // press has opened.
    emit mouseDown(event->button(), event->modifiers(), event->position().toPoint());
}

void StringGrid::mousePressEvent(QMouseEvent* event) {
    press(event, false);
}

void StringGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    press(event, true);
}

// Only the current cell's focus rectangle shows the focus. QWidget's own handlers would
// repaint all 81 cells, and the focus moves to the editor and back with every digit typed.
void StringGrid::focusInEvent(QFocusEvent*) {
    updateCurrentCell();
    BoardAccessible::focusArrived(this);
}

void StringGrid::focusOutEvent(QFocusEvent*) {
    updateCurrentCell();
}

bool StringGrid::showsFocusRect() const {
    // The window's focusWidget is remembered while the window is inactive, so the rectangle stays
    // when the player switches to another program.
    return window()->focusWidget() == this;
}

void StringGrid::paintGridLines(QPainter& painter) const {
    for (int i = 0; i < Count; ++i) {
        // Each line follows its cell: i = 0 gives 25, and i = 8 gives 233, the last pixel of the
        // grid.
        const int line = i * Pitch + CellSize;
        painter.fillRect(line, 0, LineWidth, Extent, QColor(clSilver));
        painter.fillRect(0, line, Extent, LineWidth, QColor(clSilver));
    }
}

void StringGrid::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    paintGridLines(painter);
    Canvas canvas(painter);
    const QRegion& region = event->region();
    for (int row = 0; row < Count; ++row) {
        for (int col = 0; col < Count; ++col) {
            const QRect rect = cellRect(col, row);
            const bool current = col == currentCol && row == currentRow;
            // The open editor covers the current cell exactly, so nothing is drawn beneath it.
            if (!region.intersects(rect) || (current && isEditorOpen())) {
                continue;
            }
            painter.fillRect(rect, QColor(clCream));
            emit drawCell(col, row, rect, canvas);
            if (current && showsFocusRect()) {
                canvas.drawFocusRect(rect);
            }
        }
    }
    emit drawOverCells(canvas);
    if (editor == nullptr) {
        // Built once the board is on the screen: a line editor lays its first text out in
        // the desktop's font, which nothing in the first frame shows. The popup menu and
        // the dialogs draw in that font, so it is loaded before they are asked for too.
        QTimer::singleShot(0, this, &StringGrid::inplaceEditor);
    }
}

} // namespace velkaro
