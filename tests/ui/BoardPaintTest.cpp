// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "support/GameFixture.h"
#include "widgets/CellEditor.h"
#include "widgets/Colours.h"
#include "widgets/TahomaFont.h"

#include <QImage>
#include <cmath>

using namespace velkaro;
using namespace velkaro::testing;

namespace {

// Given 5 at the top left, a player's 3 beside it.
const std::string Sample = "*53" + std::string(79, '0');

QRect cellArea(Cell cell) {
    return QRect(cell.col * 26, cell.row * 26, 25, 25);
}

class BoardPaint : public GameFixture {
protected:
    void SetUp() override {
        writeAutosave(Sample);
        startGame();
        // Puts the focus rectangle on a known cell, away from the corner cells and (7,7), whose
        // colours are counted exactly and would be upset by its dots.
        selectCell({4, 4});
    }

    // A null region stands for the whole grid. Grabbing also draws child widgets, which is how the
    // open editor gets into the picture.
    QImage grabBoard(const QRect& region = QRect()) const {
        const QRect area = region.isNull() ? grid().rect() : region;
        return grid().grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    }

    // Counts exact matches only. The smoothed edges of letters are blends and match no named
    // colour, so the tests ask for a minimum of text pixels but an exact number of plain ones.
    static int countPixels(const QImage& image, const QRect& area, QRgb colour) {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                count += image.pixel(x, y) == colour ? 1 : 0;
            }
        }
        return count;
    }

    // The screen pixels of a cell in a picture of the board at any scale.
    static QRect cellPixels(const QImage& board, Cell cell) {
        // Each edge is scaled and rounded by itself, not the width, so neighbouring cells stay in
        // step with the grid. At 1.5, the first cell runs from 0 to round(37.5) - 1 = 37, and its
        // grid line falls on pixel 38.
        const double ratio = board.devicePixelRatio();
        const auto device = [ratio](int logical) { return int(std::lround(logical * ratio)); };
        return QRect(QPoint(device(cell.col * 26), device(cell.row * 26)),
                     QPoint(device(cell.col * 26 + 25) - 1, device(cell.row * 26 + 25) - 1));
    }
};

// A view of a board of the test's own, for texts that no game puts in a cell (the game
// keeps one character a cell): the view shows whatever its board holds.
struct LoneView {
    Board board;
    BoardView view{board, {}, TahomaFont::font(19, true)};

    QImage grabCell(Cell cell) {
        return view.grab(cellArea(cell)).toImage().convertToFormat(QImage::Format_RGB32);
    }
    void show(Cell cell, const std::string& text, bool given) {
        Position position;
        position.texts[cellIndex(cell)] = text;
        position.given[cellIndex(cell)] = given ? 1 : 0;
        board.setPosition(position);
    }
};

TEST_F(BoardPaint, SeparatorsRunCompleteOverTheWholeBoard) {
    const QImage board = grabBoard();
    // 77 and 155 are the grid lines after the third and sixth cells, 3 * 26 - 1 and 6 * 26 - 1.
    // The separator also takes one pixel on either side, which belongs to the neighbouring cells
    // and must not be painted over by them.
    for (const int line : {76, 77, 78, 154, 155, 156}) {
        for (int along = 0; along < 234; ++along) {
            ASSERT_EQ(board.pixel(line, along), colours::gray)
                << "column " << line << " at " << along;
            ASSERT_EQ(board.pixel(along, line), colours::gray) << "row " << line << " at " << along;
        }
    }
    // The pixels just outside the first separator, so it is exactly three wide.
    EXPECT_NE(board.pixel(75, 10), colours::gray);
    EXPECT_NE(board.pixel(79, 10), colours::gray);
}

// Whichever cell is current, a repaint of that cell alone, of the cell with the grid lines
// around it, or of one grid line gives the picture of a full repaint.
TEST_F(BoardPaint, ARepaintOfPartOfTheBoardGivesTheSamePictureAsAFullOne) {
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 9; ++col) {
            selectCell({row, col});
            // If the selection did not move, all 81 rounds would compare the same picture and
            // prove little.
            ASSERT_EQ(grid().currentCell().col, col);
            ASSERT_EQ(grid().currentCell().row, row);
            const QImage full = grabBoard();
            const QRect cell = cellArea({row, col});
            // The second area is the cell grown by one pixel and clipped to the grid, since cells
            // at the border have no line beyond them: for (0,0) it is 0,0 26x26. The smaller area
            // tests a repaint that ends at the cell's edge, the larger one a repaint that cuts
            // into its neighbours.
            for (const QRect& area : {cell, cell.adjusted(-1, -1, 1, 1) & grid().rect()}) {
                ASSERT_TRUE(grabBoard(area) == full.copy(area))
                    << "current cell " << col << "," << row << ", repainted "
                    << (area == cell ? "alone" : "with its grid lines");
            }
        }
    }
    const QImage full = grabBoard();
    // Two plain lines, at 25 and at the board's edge, and the middle of both separators. An area
    // one pixel wide catches painting that is right only when whole cells are redrawn.
    for (const int line : {25, 77, 155, 233}) {
        for (const QRect& area : {QRect(line, 0, 1, 234), QRect(0, line, 234, 1)}) {
            EXPECT_TRUE(grabBoard(area) == full.copy(area))
                << "grid line " << line << (area.width() == 1 ? " upright" : " level");
        }
    }
}

TEST_F(BoardPaint, CellsAreCreamBehindSilverGridLines) {
    const QImage board = grabBoard();
    // All 625 pixels have to match, which works for (7,7) because it touches no separator and
    // holds no text.
    EXPECT_EQ(countPixels(board, cellArea({7, 7}), colours::cream), 25 * 25) << "an empty cell";
    // 77 and 155 are left out, as the separators cover those lines in gray.
    for (const int line : {25, 51, 103, 129, 181, 207, 233}) {
        EXPECT_EQ(board.pixel(line, 10), colours::silver) << "vertical line " << line;
        EXPECT_EQ(board.pixel(10, line), colours::silver) << "horizontal line " << line;
    }
}

TEST_F(BoardPaint, GivenDigitsAreBlackAndThePlayersMaroon) {
    const QImage board = grabBoard();
    const QRect given = cellArea({0, 0});
    const QRect players = cellArea({0, 1});
    EXPECT_GT(countPixels(board, given, colours::black), 10);
    EXPECT_EQ(countPixels(board, given, colours::maroon), 0);
    EXPECT_GT(countPixels(board, players, colours::maroon), 10);
    EXPECT_EQ(countPixels(board, players, colours::black), 0);
    // The text starts 8 pixels in: nothing but cream left of it.
    EXPECT_EQ(countPixels(board, QRect(26, 0, 8, 25), colours::cream), 8 * 25);
}

TEST_F(BoardPaint, AfterClearTheGivenDigitsStayBlack) {
    mainWindow->clearPlayersDigits();
    const QImage board = grabBoard();
    EXPECT_GT(countPixels(board, cellArea({0, 0}), colours::black), 10);
    // The whole cell must be cream again, so no trace of the maroon 3 may remain.
    EXPECT_EQ(countPixels(board, cellArea({0, 1}), colours::cream), 25 * 25);
}

TEST_F(BoardPaint, TextTooWideIsCutOnOneLineInsideItsCell) {
    LoneView lone;
    lone.board.setCellText({1, 6}, "12");
    lone.board.setCellText({3, 6}, "1");
    const QImage board = lone.view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect cut = cellArea({1, 6});
    const int notCream = 25 * 25 - countPixels(board, cut, colours::cream);
    EXPECT_GT(notCream, 0);
    EXPECT_NE(board.copy(cut), board.copy(cellArea({3, 6}))) << "not just the first digit";
    EXPECT_EQ(countPixels(board, cellArea({1, 7}), colours::cream), 25 * 25)
        << "nothing spills over";
}

// How much a cell is inked: black and maroon text both have no green, so the green
// channel tells the coverage of either on cream.
double inkOf(const QImage& image, const QRect& area) {
    // Adds up coverage in whole pixels: plain cream adds 0, a pixel fully under black or maroon
    // adds 1, and a smoothed edge half covered adds about 0.5. The sum can therefore compare
    // stroke weight between the two colours.
    double ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            ink +=
                double(qGreen(colours::cream) - qGreen(image.pixel(x, y))) / qGreen(colours::cream);
        }
    }
    return ink;
}

// On the screen's own pixels; the suite runs this at scales from 1 to 2.
TEST_F(BoardPaint, GivenDigitsAreBoldAndThePlayersRegularAtAnyScale) {
    selectCell({8, 8});
    for (char digit = '1'; digit <= '9'; ++digit) {
        // the digit given at the top left, and the player's beside it
        writeAutosave(std::string{'*', digit, digit} + std::string(79, '0'));
        mainWindow->loadGame(autosave());
        const QImage board = grabBoard();
        const double given = inkOf(board, cellPixels(board, {0, 0}));
        const double players = inkOf(board, cellPixels(board, {0, 1}));
        EXPECT_GE(given, 1.3 * players)
            << "digit " << digit << " at a scale of " << board.devicePixelRatio() << ": " << given
            << " against " << players;
    }
}

// A text wider than the 17 pixels from the cell's 8th pixel to its edge ends in an ellipsis,
// and no character of it runs on to the cell's edge; none is wide enough to keep a
// character before the ellipsis.
TEST_F(BoardPaint, TextTooWideEndsWithAnEllipsis) {
    LoneView lone;
    lone.board.setCurrentCell({8, 8});
    const std::string ellipsis = "\u2026";
    for (const bool given : {false, true}) {
        const Cell cell{1, given ? 0 : 1};
        lone.show(cell, ellipsis, given);
        const QImage cut = lone.grabCell(cell);
        ASSERT_GT(25 * 25 - countPixels(cut, cut.rect(), colours::cream), 0);
        EXPECT_EQ(countPixels(cut, QRect(0, 0, 8, 25), colours::cream), 8 * 25);
        for (const char* text : {"%", "12", "%%", "W%", "123456789"}) {
            lone.show(cell, text, given);
            EXPECT_TRUE(lone.grabCell(cell) == cut)
                << '"' << text << '"' << (given ? " given" : " the player's");
        }
        lone.show(cell, "W", given); // exactly 17 pixels wide: shown whole
        EXPECT_FALSE(lone.grabCell(cell) == cut);
    }
}

TEST_F(BoardPaint, TheCurrentCellShowsTheFocusRectangleAndNoHighlight) {
    const QImage board = grabBoard();
    const QRect current = cellArea({4, 4});
    // Flips red, green and blue but leaves alpha as it is, so the value still compares equal to
    // opaque pixels of the image.
    const QRgb inverted = colours::cream ^ 0x00ffffff;
    int dots = 0;
    for (int x = current.left(); x <= current.right(); ++x) {
        dots += board.pixel(x, current.top()) == inverted ? 1 : 0;
    }
    // Every other one of 25 pixels makes 12 or 13 dots; the bounds allow a little to either side
    // but exclude a solid line.
    EXPECT_GE(dots, 10) << "a dotted line along the top edge";
    EXPECT_LE(dots, 15);
    // Leaving out the outermost ring gives 23 * 23 pixels, all of which must be cream, so a
    // highlight behind the cell would fail.
    EXPECT_EQ(countPixels(board, current.adjusted(1, 1, -1, -1), colours::cream), 23 * 23)
        << "inside, the cell is plain cream";
    EXPECT_EQ(countPixels(board, cellArea({4, 5}), inverted), 0) << "only the current cell";
}

// At any scale the focus rectangle is a line of every other pixel of the screen along the
// cell's outermost pixels, on all four sides, and leaves the grid lines around it alone.
// The suite runs this once more at a scale of 1.5.
TEST_F(BoardPaint, TheFocusRectangleDotsTheCellsOutermostPixelsAtAnyScale) {
    const QImage board = grabBoard();
    const double ratio = board.devicePixelRatio();
    const QRect cell = cellPixels(board, {4, 4});
    const QRgb inverted = (colours::cream ^ 0x00ffffff) | 0xff000000;
    // Alpha is forced to full on both sides, so the comparison depends on colour alone.
    const auto isDot = [&](int x, int y) { return (board.pixel(x, y) | 0xff000000) == inverted; };
    // Each edge is a starting corner, a step and a length, so one loop can walk all four and look
    // back one step along the same edge.
    const struct {
        const char* edge;
        QPoint from;
        QPoint step;
        int length;
    } edges[] = {
        {"top", cell.topLeft(), {1, 0}, cell.width()},
        {"bottom", cell.bottomLeft(), {1, 0}, cell.width()},
        {"left", cell.topLeft(), {0, 1}, cell.height()},
        {"right", cell.topRight(), {0, 1}, cell.height()},
    };
    for (const auto& edge : edges) {
        int dots = 0;
        int doubled = 0;
        for (int i = 0; i < edge.length; ++i) {
            const QPoint at = edge.from + edge.step * i;
            dots += isDot(at.x(), at.y()) ? 1 : 0;
            doubled += i > 0 && isDot(at.x(), at.y()) &&
                               isDot(at.x() - edge.step.x(), at.y() - edge.step.y())
                           ? 1
                           : 0;
        }
        // Together with the check for doubled dots this fixes the pattern: close to half of the
        // pixels are dots and no two are neighbours. An edge of 38 pixels needs at least 18.
        EXPECT_GE(dots, edge.length / 2 - 1) << edge.edge << " edge at a scale of " << ratio;
        EXPECT_EQ(doubled, 0) << edge.edge << " edge: dots one screen pixel each";
    }
    // The ring one screen pixel outside the cell, where the grid lines run. Cell (4,4) has the
    // same row and column and so scales to a square, which is why its width serves for the upright
    // sides too.
    const QRect around = cell.adjusted(-1, -1, 1, 1);
    for (int i = 0; i < around.width(); ++i) {
        for (const int y : {around.top(), around.bottom()}) {
            EXPECT_EQ(board.pixel(around.left() + i, y) | 0xff000000, colours::silver | 0xff000000)
                << "the grid line at " << around.left() + i << "," << y;
        }
        for (const int x : {around.left(), around.right()}) {
            EXPECT_EQ(board.pixel(x, around.top() + i) | 0xff000000, colours::silver | 0xff000000)
                << "the grid line at " << x << "," << around.top() + i;
        }
    }
    EXPECT_EQ(countPixels(board, cell.adjusted(1, 1, -1, -1), inverted), 0);
}

TEST_F(BoardPaint, TheOpenEditorIsAWindowColouredBoxWithMaroonTextAtItsTopLeft) {
    selectCell({0, 1});
    type(Qt::Key_Return);
    ASSERT_TRUE(grid().isEditorOpen());
    // Moves the caret and so drops the selection, which would otherwise draw the digit in the
    // highlight colours and leave no maroon to count.
    type(Qt::Key_Right); // the whole text is selected when the editor opens
    const QImage board = grabBoard();

    const QRect cell = cellArea({0, 1});
    const QRgb window = grid().cellEditor()->palette().color(QPalette::Base).rgb();
    // The editor's text and caret take part of the 625 pixels, so only a clear share has to show
    // its background.
    EXPECT_GT(countPixels(board, cell, window), 300);
    EXPECT_GT(countPixels(board, cell, colours::maroon), 10);
    EXPECT_EQ(countPixels(board, cell, colours::cream), 0) << "the box covers the cell";
    EXPECT_EQ(countPixels(board, QRect(cell.left(), cell.top(), 25, 2), colours::maroon), 0)
        << "the text starts 2 pixels down";
}

TEST_F(BoardPaint, AnEditorOnAGivenCellShowsItsDigitMaroonUntilItCloses) {
    selectCell({0, 0});
    type(Qt::Key_Return);
    ASSERT_TRUE(grid().isEditorOpen());
    type(Qt::Key_Right);
    EXPECT_GT(countPixels(grabBoard(), cellArea({0, 0}), colours::maroon), 10);
    // The caret may be black as well, and one column of the cell is 25 pixels high. More black
    // than that would mean the given digit shows through.
    EXPECT_LE(countPixels(grabBoard(), cellArea({0, 0}), colours::black), 25)
        << "at most the caret";
    // Enter closes the editor again, after which the grid paints the cell itself and the digit
    // returns to black.
    type(Qt::Key_Return);
    EXPECT_GT(countPixels(grabBoard(), cellArea({0, 0}), colours::black), 10);
}

} // namespace
