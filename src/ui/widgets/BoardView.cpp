// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "widgets/BoardView.h"

#include "board/Board.h"
#include "keys/SystemKeys.h"
#include "widgets/BoldFace.h"
#include "widgets/CellEditor.h"
#include "widgets/Colours.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace velkaro {

namespace {
QString textOf(const std::string& bytes) {
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

constexpr int CellFontPoints = 14;
constexpr int SeparatorWidth = 3;

// Pixels of a font of this many points at 96 dots per inch, rounded.
constexpr int pixelsOfPoints(int points) {
    return (points * 96 + 36) / 72;
}

// The text, or as much of it as fits with an ellipsis at its end.
QString fitted(const QFontMetrics& metrics, const QString& text, int width) {
    // A digit, what nearly every cell holds, is measured by its glyph alone: laying it out
    // to elide it would cost more than drawing it.
    if (text.size() == 1 && metrics.horizontalAdvance(text.front()) <= width) {
        return text;
    }
    const QString elided = metrics.elidedText(text, Qt::ElideRight, width);
    if (metrics.horizontalAdvance(elided) <= width) {
        return elided;
    }
    // Qt leaves a single character whole however wide it is; it then gives way to the
    // ellipsis alone, as any longer text that cannot keep one character does.
    const QString ellipsis(QChar(0x2026));
    return metrics.horizontalAdvance(ellipsis) <= width ? ellipsis : elided;
}

bool typesText(const QKeyEvent& event) {
    if (SystemKeys::isAltWithoutCtrl(event.modifiers())) {
        return false;
    }
    const QString text = event.text();
    return !text.isEmpty() && text.front().isPrint();
}
} // namespace

BoardView::BoardView(const Board& board, BoardControl control, const QFont& font, QWidget* parent)
    : QWidget(parent)
    , board(board)
    , control(std::move(control))
    , cellWrites(board.subscribeToCellWrites([this](Cell cell) { cellWritten(cell); },
                                             [this](Board::Replacement replacement) {
                                                 if (replacement == Board::Replacement::Begins) {
                                                     emit replacementBegins();
                                                 } else {
                                                     emit replacementEnds();
                                                 }
                                             })) {
    setFont(font);
    updateCellFonts();
    setFixedSize(Extent, Extent);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CellEditor* BoardView::cellEditor() {
    // Built when first asked for: a line editor lays its first text out in the desktop's
    // font, which the board never shows, and a game that is only looked at keeps that
    // font, its layout and its glyphs out of memory.
    if (editor == nullptr) {
        editor = new CellEditor(this);
        QPalette colours = editor->palette();
        colours.setColor(QPalette::Text, QColor(colours::maroon));
        editor->setPalette(colours);
        connect(editor, &QLineEdit::textEdited, this, &BoardView::editorEdited);
        connect(editor, &CellEditor::boardKey, this, &BoardView::keyPressEvent);
    }
    return editor;
}

QRect BoardView::cellRect(Cell cell) const {
    return QRect(cell.col * Pitch, cell.row * Pitch, CellSize, CellSize);
}

bool BoardView::isEditorOpen() const {
    return editor != nullptr && editor->isVisible();
}

void BoardView::openEditor() {
    editing = true;
    showEditor();
}

void BoardView::closeEditor() {
    editing = false;
    hideEditor();
}

void BoardView::showEditor() {
    if (isEditorOpen()) {
        return;
    }
    CellEditor* const opened = cellEditor();
    opened->setFont(font());
    opened->setGeometry(cellRect(board.currentCell()));
    opened->setText(textOf(board.cellText(board.currentCell())));
    opened->selectAll();
    opened->show();
    opened->setFocus();
    updateCurrentCell();
}

void BoardView::hideEditor() {
    if (!isEditorOpen()) {
        return;
    }
    const bool hadFocus = editor->hasFocus();
    editor->hide();
    if (hadFocus) {
        setFocus();
    }
    updateCurrentCell();
}

void BoardView::editorEdited(const QString& text) {
    control.enter(board.currentCell(), text.toStdString());
}

void BoardView::cellWritten(Cell cell) {
    update(cellRect(cell));
    emit cellChanged(cell);
    if (cell == board.currentCell() && isEditorOpen()) {
        const QString text = textOf(board.cellText(cell));
        if (editor->text() != text) {
            editor->setText(text);
        }
    }
}

void BoardView::updateCurrentCell() {
    update(cellRect(board.currentCell()));
}

void BoardView::moveCurrentCell(Cell cell) {
    const Cell from = board.currentCell();
    if (cell == from) {
        return;
    }
    closeEditor();
    updateCurrentCell();
    control.select(cell);
    updateCurrentCell();
    emit currentCellMoved(from);
}

void BoardView::moveByKey(int key) {
    Cell cell = board.currentCell();
    switch (key) {
    case Qt::Key_Left:
        --cell.col;
        break;
    case Qt::Key_Right:
        ++cell.col;
        break;
    case Qt::Key_Up:
        --cell.row;
        break;
    case Qt::Key_Down:
        ++cell.row;
        break;
    default:
        return;
    }
    moveCurrentCell(
        {std::clamp(cell.row, 0, BoardSize - 1), std::clamp(cell.col, 0, BoardSize - 1)});
}

void BoardView::typeIntoEditor(QKeyEvent* event) {
    openEditor();
    QKeyEvent typed(event->type(), event->key(), event->modifiers(), event->text(),
                    event->isAutoRepeat(), static_cast<quint16>(event->count()));
    QCoreApplication::sendEvent(cellEditor(), &typed);
}

void BoardView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        moveByKey(event->key());
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (editing) {
            closeEditor();
        } else {
            openEditor();
        }
        return;
    default:
        break;
    }
    if (typesText(*event)) {
        typeIntoEditor(event);
        return;
    }
    event->ignore();
}

void BoardView::press(QMouseEvent* event, bool secondPressOfDoubleClick) {
    hideEditor();
    setFocus(Qt::MouseFocusReason);
    if (event->button() == Qt::LeftButton && !secondPressOfDoubleClick) {
        const QPoint at = event->position().toPoint();
        const Cell pressed{std::clamp(at.y() / Pitch, 0, BoardSize - 1),
                           std::clamp(at.x() / Pitch, 0, BoardSize - 1)};
        if (pressed == board.currentCell()) {
            openEditor();
        } else {
            moveCurrentCell(pressed);
        }
    }
    event->accept();
    // A given cell takes no editor, whichever way it was pressed.
    if (board.isGiven(board.currentCell())) {
        closeEditor();
    }
}

void BoardView::mousePressEvent(QMouseEvent* event) {
    press(event, false);
}

void BoardView::mouseDoubleClickEvent(QMouseEvent* event) {
    press(event, true);
}

// Only the current cell's focus rectangle shows the focus. QWidget's own handlers would
// repaint all 81 cells, and the focus moves to the editor and back with every digit typed.
void BoardView::focusInEvent(QFocusEvent*) {
    updateCurrentCell();
    emit focusArrived();
}

void BoardView::focusOutEvent(QFocusEvent*) {
    updateCurrentCell();
}

bool BoardView::showsFocusRect() const {
    return window()->focusWidget() == this;
}

void BoardView::paintGridLines(QPainter& painter) const {
    for (int i = 0; i < BoardSize; ++i) {
        const int line = i * Pitch + CellSize;
        painter.fillRect(line, 0, LineWidth, Extent, QColor(colours::silver));
        painter.fillRect(0, line, Extent, LineWidth, QColor(colours::silver));
    }
}

// The cells draw in the view's face at a size of their own; worked out once, not for every
// cell painted, since finding whether the bold face is really bold measures the font.
void BoardView::updateCellFonts() {
    QFont cellFont = font();
    cellFont.setPixelSize(pixelsOfPoints(CellFontPoints));
    cellFont.setBold(false);
    playersFont = cellFont;
    cellFont.setBold(true);
    givenFont = BoldFace::drawnBold(cellFont);
}

void BoardView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        updateCellFonts();
    }
    QWidget::changeEvent(event);
}

const QFont& BoardView::fontOf(Cell cell) const {
    return board.isGiven(cell) ? givenFont : playersFont;
}

void BoardView::paintCell(QPainter& painter, Cell cell) const {
    const QRect rect = cellRect(cell);
    painter.fillRect(rect, QColor(colours::cream));
    const std::string& bytes = board.cellText(cell);
    if (bytes.empty()) {
        return;
    }
    const bool given = board.isGiven(cell);
    const QFont& shownFont = fontOf(cell);
    painter.setFont(shownFont);
    painter.setPen(QColor(given ? colours::black : colours::maroon));
    const QRect area = textRect(cell);
    const QString shown = fitted(QFontMetrics(shownFont), textOf(bytes), area.width());
    BoldFace::drawText(painter, area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

void BoardView::paintBoxSeparators(QPainter& painter) const {
    const double third = double(Extent) / 3;
    const int first = int(std::lround(third)) - 1;
    const int second = int(std::lround(third * 2)) - 1;
    for (const int at : {first, second}) {
        // Three pixels wide, centred on the line, its ends one pixel past the board's edges
        // as a square-capped pen's are.
        painter.fillRect(QRect(at - 1, -1, SeparatorWidth, Extent + SeparatorWidth),
                         QColor(colours::gray));
    }
    for (const int at : {first, second}) {
        painter.fillRect(QRect(-1, at - 1, Extent + SeparatorWidth, SeparatorWidth),
                         QColor(colours::gray));
    }
}

void BoardView::paintFocusRect(QPainter& painter, const QRect& rect) const {
    // Every other pixel along the cell's outermost pixels is inverted, dotted in screen
    // pixels at any scale: a pen of one logical pixel would smear the dots and shift an edge
    // onto the grid line.
    const qreal ratio = painter.device()->devicePixelRatioF();
    const auto onScreen = [ratio](int logical) { return int(std::lround(logical * ratio)); };
    const QRect screenRect(QPoint(onScreen(rect.left()), onScreen(rect.top())),
                           QPoint(onScreen(rect.right() + 1) - 1, onScreen(rect.bottom() + 1) - 1));
    painter.save();
    painter.scale(1 / ratio, 1 / ratio);
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const auto dot = [&painter](int x, int y) {
        if ((x + y) % 2 == 0) {
            painter.fillRect(QRect(x, y, 1, 1), Qt::white);
        }
    };
    for (int x = screenRect.left(); x <= screenRect.right(); ++x) {
        dot(x, screenRect.top());
        dot(x, screenRect.bottom());
    }
    for (int y = screenRect.top() + 1; y < screenRect.bottom(); ++y) {
        dot(screenRect.left(), y);
        dot(screenRect.right(), y);
    }
    painter.restore();
}

void BoardView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    paintGridLines(painter);
    const QRegion& region = event->region();
    for (int i = 0; i < CellCount; ++i) {
        const Cell cell = cellFromIndex(i);
        const QRect rect = cellRect(cell);
        const bool current = cell == board.currentCell();
        if (!region.intersects(rect) || (current && isEditorOpen())) {
            continue;
        }
        paintCell(painter, cell);
        if (current && showsFocusRect()) {
            paintFocusRect(painter, rect);
        }
    }
    paintBoxSeparators(painter);
}

} // namespace velkaro
