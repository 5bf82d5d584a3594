// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "support/GameFixture.h"
#include "widgets/BevelPanel.h"
#include "widgets/Colours.h"
#include "widgets/MnemonicLabel.h"

#include <QApplication>
#include <QFontInfo>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QTextLayout>
#include <cstdlib>
#include <filesystem>

using namespace velkaro;
using namespace velkaro::testing;

namespace {

// Given 5 at the top left, a player's 3 beside it, the rest empty.
const std::string Sample = "*53" + std::string(79, '0');

QRgb opaque(QRgb colour) {
    return qRgb(qRed(colour), qGreen(colour), qBlue(colour));
}

std::string describe(QPoint point) {
    return "(" + std::to_string(point.x()) + ", " + std::to_string(point.y()) + ")";
}

std::string describe(QRgb colour) {
    char text[16];
    std::snprintf(text, sizeof text, "#%06x", colour & 0xffffffu);
    return text;
}

class MainWindow : public GameFixture {
protected:
    void SetUp() override {
        writeAutosave(Sample);
        startGame();
    }

    // What the player sees of the window, one image pixel per screen pixel.
    QImage shot() const {
        QImage image = mainWindow->grab().toImage();
        EXPECT_EQ(image.devicePixelRatio(), 1.0);
        EXPECT_EQ(image.size(), QSize(251, 285));
        return image.convertToFormat(QImage::Format_RGB32);
    }

    QRgb role(QPalette::ColorRole colourRole) const {
        return opaque(part<BevelPanel>("ground")->palette().color(colourRole).rgb());
    }
};

TEST_F(MainWindow, TheOuterEdgeAndTheHeaderEdgeAreRaisedWithTheShadowInTwoCorners) {
    const QRgb light = role(QPalette::Light);
    const QRgb dark = role(QPalette::Dark);
    ASSERT_NE(light, dark);
    const struct {
        const char* what;
        QPoint from, to;
        QRgb colour;
    } lines[] = {
        {"outer top row", {0, 0}, {249, 0}, light},
        {"outer left column", {0, 0}, {0, 283}, light},
        {"outer right column, top-right corner included", {250, 0}, {250, 284}, dark},
        {"outer bottom row, bottom-left corner included", {0, 284}, {250, 284}, dark},
        {"header top row", {1, 1}, {248, 1}, light},
        {"header left column", {1, 1}, {1, 32}, light},
        {"header right column, top-right corner included", {249, 1}, {249, 33}, dark},
        {"header bottom row, bottom-left corner included", {1, 33}, {249, 33}, dark},
    };
    const QImage image = shot();
    for (const auto& line : lines) {
        const QPoint step = line.from.x() == line.to.x() ? QPoint(0, 1) : QPoint(1, 0);
        for (QPoint at = line.from; at != line.to + step; at += step) {
            EXPECT_EQ(describe(opaque(image.pixel(at))), describe(line.colour))
                << line.what << " at " << describe(at);
        }
    }
}

TEST_F(MainWindow, TheHeaderShowsTheLeftOfItsPictureWithTheLogoAndTitleOverIt) {
    const QImage header = QImage(QStringLiteral(VELKARO_ART_MASTERS "/header.png"));
    const QImage logo = QImage(QStringLiteral(VELKARO_ART_MASTERS "/logo.png"));
    ASSERT_EQ(header.size(), QSize(255, 31));
    ASSERT_EQ(logo.size(), QSize(44, 20));
    const QRect logoBox(11, 8, 44, 20);
    const QRect titleBox(65, 10, 177, 16);
    // The window text colour of the usual desktop scheme, which the checks below rely on.
    ASSERT_EQ(opaque(part<MnemonicLabel>("title")->palette().color(QPalette::WindowText).rgb()),
              colours::black);
    const QImage image = shot();
    int titlePixels = 0;
    for (int y = 2; y <= 32; ++y) {
        for (int x = 2; x <= 248; ++x) {
            const QPoint at(x, y);
            const QRgb seen = opaque(image.pixel(at));
            const QRgb picture = opaque(header.pixel(x - 2, y - 2));
            if (titleBox.contains(at)) {
                // black text, smoothed into the picture at its edges
                const bool darkened = qRed(seen) <= qRed(picture) &&
                                      qGreen(seen) <= qGreen(picture) &&
                                      qBlue(seen) <= qBlue(picture);
                EXPECT_TRUE(darkened) << "title pixel at " << describe(at);
                titlePixels += seen != picture ? 1 : 0;
                continue;
            }
            QRgb expected = picture;
            if (logoBox.contains(at)) {
                const QRgb kanji = logo.pixel(at - logoBox.topLeft());
                // the logo's ground is left out, its grey edge pixels are drawn as they are
                expected = qAlpha(kanji) == 0 ? picture : opaque(kanji);
            }
            EXPECT_EQ(describe(seen), describe(expected)) << "at " << describe(at);
        }
    }
    EXPECT_GT(titlePixels, 100) << "the title is written over the picture";
}

TEST_F(MainWindow, TheBoardLiesOnABlackGroundWithMarginsOfEightSevenEightAndEight) {
    const QImage image = shot();
    const struct {
        const char* what;
        QRect area;
    } margins[] = {
        {"left margin", QRect(QPoint(1, 34), QPoint(8, 283))},
        {"right margin", QRect(QPoint(243, 34), QPoint(249, 283))},
        {"top margin", QRect(QPoint(1, 34), QPoint(249, 41))},
        {"bottom margin", QRect(QPoint(1, 276), QPoint(249, 283))},
    };
    for (const auto& margin : margins) {
        int wrong = 0;
        for (int y = margin.area.top(); y <= margin.area.bottom(); ++y) {
            for (int x = margin.area.left(); x <= margin.area.right(); ++x) {
                wrong += opaque(image.pixel(x, y)) == colours::black ? 0 : 1;
            }
        }
        EXPECT_EQ(wrong, 0) << margin.what << " has pixels that are not black";
    }
    const QImage board = grid().grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(board.size(), QSize(234, 234));
    EXPECT_EQ(image.copy(QRect(9, 42, 234, 234)), board)
        << "the board's own picture fills x 9..242, y 42..275";
    // The board's outermost pixels are its own, not the ground's.
    const struct {
        QPoint at;
        QRgb colour;
    } edges[] = {
        {{9, 80}, colours::cream},    {{242, 80}, colours::silver}, {{47, 42}, colours::cream},
        {{47, 275}, colours::silver}, {{8, 80}, colours::black},    {{243, 80}, colours::black},
        {{47, 41}, colours::black},   {{47, 276}, colours::black},
    };
    for (const auto& edge : edges) {
        EXPECT_EQ(describe(opaque(image.pixel(edge.at))), describe(edge.colour))
            << "at " << describe(edge.at);
    }
}

// The title as it must look: the text drawn on one line from the box's top-left corner and
// cut by nothing but the box.
class TitleLabel : public MainWindow {
protected:
    static constexpr QRect Box{65, 10, 177, 16};

    QImage shotWithCaption(const QString& caption) {
        part<MnemonicLabel>("title")->setText(caption);
        return shot();
    }

    // The visible text, with one character underlined when underlined is not negative.
    QImage expectedTitle(const QString& visibleText, int underlined = -1) {
        QImage expected = shotWithCaption(QString());
        QPainter painter(&expected);
        painter.setClipRect(Box);
        painter.setPen(part<MnemonicLabel>("title")->palette().color(QPalette::WindowText));
        QTextLayout layout(visibleText, part<MnemonicLabel>("title")->font());
        if (underlined >= 0) {
            QTextCharFormat underline;
            underline.setFontUnderline(true);
            layout.setFormats({{underlined, 1, underline}});
        }
        layout.beginLayout();
        layout.createLine().setNumColumns(int(visibleText.size()));
        layout.endLayout();
        layout.draw(&painter, Box.topLeft());
        return expected;
    }

    int textWidth(const QString& text) const {
        return QFontMetrics(part<MnemonicLabel>("title")->font()).horizontalAdvance(text);
    }
};

TEST_F(TitleLabel, ALongTitleIsCutAtTheBoxEdgeWithoutEllipsisOrWrapping) {
    // Words that a wrapping box would move to a second line, and letters that leave ink in
    // every column, up to the box's edge and beyond it when it is not cut there.
    const char* captions[] = {
        "Velkaro (a puzzle whose name runs on far too long)",
        "Velkaro (WWWWWWWWWWWWWWWWWWWWWWWW)",
    };
    const QImage blank = shotWithCaption(QString());
    for (const char* text : captions) {
        const QString caption = QString::fromLatin1(text);
        ASSERT_GT(textWidth(caption), Box.width() + 40) << "the caption must overflow the box";
        const QImage expected = expectedTitle(caption);
        const QImage seen = shotWithCaption(caption);
        EXPECT_EQ(seen, expected) << text;
        int inLastColumns = 0;
        for (int y = Box.top(); y <= Box.bottom(); ++y) {
            for (int x = Box.right() - 9; x <= Box.right(); ++x) {
                inLastColumns += seen.pixel(x, y) != blank.pixel(x, y) ? 1 : 0;
            }
        }
        EXPECT_GT(inLastColumns, 0) << text << ": the text runs up to the box's last columns";
    }
}

TEST_F(TitleLabel, AnAmpersandUnderlinesTheNextCharacterAndTwoShowOne) {
    const struct {
        const char* caption;
        const char* visible;
        int underlined; // index into the visible text, or -1
    } cases[] = {
        {"Velkaro (rock&roll)", "Velkaro (rockroll)", 13},
        {"Velkaro (rock&&roll)", "Velkaro (rock&roll)", -1},
        {"Velkaro (&easy)", "Velkaro (easy)", 9},
        {"Velkaro (a&&&b)", "Velkaro (a&b)", 11},
    };
    for (const auto& c : cases) {
        const QImage expected = expectedTitle(QString::fromLatin1(c.visible), c.underlined);
        EXPECT_EQ(shotWithCaption(QString::fromLatin1(c.caption)), expected) << c.caption;
    }
    EXPECT_NE(expectedTitle(QStringLiteral("Velkaro (easy)"), 9),
              expectedTitle(QStringLiteral("Velkaro (easy)")))
        << "an underline shows";
}

// Loading a puzzle names it in the title, and the longest name of a shipped one must still
// be read whole.
TEST_F(TitleLabel, TheNameOfEveryShippedPuzzleFitsInTheBox) {
    ASSERT_EQ(QFontInfo(part<MnemonicLabel>("title")->font()).family(), QStringLiteral("Tahoma"));
    int shipped = 0;
    for (const auto& entry : std::filesystem::directory_iterator(VELKARO_SHIPPED_PUZZLES)) {
        if (entry.path().extension() != ".sud") {
            continue;
        }
        const QString caption =
            "Velkaro (" + QString::fromStdString(entry.path().stem().string()) + ")";
        EXPECT_LE(textWidth(caption), Box.width()) << caption.toStdString();
        ++shipped;
    }
    EXPECT_GE(shipped, 100);
}

// On the screen's own pixels; the suite runs this at scales from 1 to 2.
TEST_F(TitleLabel, TheTitleIsBoldAtAnyScale) {
    auto* title = part<MnemonicLabel>("title");
    const auto picture = [&] {
        return title->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    title->setText(QString());
    const QImage blank = picture();
    title->setText(QStringLiteral("Velkaro (autosave)"));
    const auto ink = [&] {
        const QImage shot = picture();
        double ink = 0;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                ink += std::abs(qGray(shot.pixel(x, y)) - qGray(blank.pixel(x, y))) / 255.0;
            }
        }
        return ink;
    };
    const double bold = ink();
    const QFont titleFont = title->font();
    QFont regularFont = titleFont;
    regularFont.setBold(false);
    title->setFont(regularFont);
    const double regular = ink();
    title->setFont(titleFont);
    EXPECT_GE(bold, 1.3 * regular)
        << "at a scale of " << blank.devicePixelRatio() << ": " << bold << " against " << regular;
}

// Without a window manager the window follows the pointer itself.
class WindowMove : public MainWindow {
protected:
    // A drag from a point of the window by the given distance; returns how far the window
    // went. A second press of a double click is the press that starts the drag when asked.
    QPoint drag(QPoint at, Qt::MouseButton button, bool secondPressOfDoubleClick, QPoint distance) {
        const QPoint start = mainWindow->pos();
        if (secondPressOfDoubleClick) {
            clickAt(at, button);
            // the test's clock jumps past the double-click time at every release; taking
            // the jump back makes the next press the second of a double click
            QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
        }
        pressAt(at, button);
        pointerTo(QCursor::pos() + distance);
        releaseHere(button);
        closeAnyPopup();
        const QPoint moved = mainWindow->pos() - start;
        mainWindow->move(start);
        return moved;
    }

    static void closeAnyPopup() {
        while (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
        }
    }
};

TEST_F(WindowMove,
       EveryPressOnTheGroundTheEdgeOrTheHeaderStartsAMoveButTheBoardAndHeaderEdgeDoNot) {
    const struct {
        const char* surface;
        QPoint at;
        bool moves;
    } surfaces[] = {
        {"outer edge, left", {0, 150}, true},
        {"outer edge, bottom", {125, 284}, true},
        {"black ground left of the board", {4, 150}, true},
        {"black ground right of the board", {246, 150}, true},
        {"black ground above the board", {125, 38}, true},
        {"black ground below the board", {125, 280}, true},
        {"header picture, left", {5, 5}, true},
        {"header picture, right of the title", {246, 29}, true},
        {"title box, over its text", {70, 17}, true},
        {"title box, its empty end", {238, 22}, true},
        {"logo, a kanji stroke", {16, 13}, true},
        {"logo, its left-out ground", {11, 8}, true},
        {"header edge, top", {100, 1}, false},
        {"header edge, left", {1, 20}, false},
        {"header edge, right", {249, 20}, false},
        {"header edge, bottom", {100, 33}, false},
        {"board, a cell", cellCentre({4, 4}), false},
        {"board, a grid line", cellCentre({4, 4}) + QPoint(13, 0), false},
    };
    const struct {
        const char* press;
        Qt::MouseButton button;
        bool secondOfDoubleClick;
    } presses[] = {
        {"left", Qt::LeftButton, false},
        {"right", Qt::RightButton, false},
        {"middle", Qt::MiddleButton, false},
        {"second press of a double click", Qt::LeftButton, true},
    };
    // Up and to the left, away from a menu that a right press opens below the pointer.
    const QPoint distance(-30, -20);
    for (const auto& surface : surfaces) {
        for (const auto& press : presses) {
            const QPoint moved =
                drag(surface.at, press.button, press.secondOfDoubleClick, distance);
            EXPECT_EQ(describe(moved), describe(surface.moves ? distance : QPoint()))
                << press.press << " press on " << surface.surface;
        }
    }
}

// A right drag moves the window from the ground and the header; letting go then is the end
// of a move, not a request for the menu. A right click, in which the window stays put,
// opens the menu on every surface, and the board never moves.
TEST_F(WindowMove, ARightDragMovesTheWindowWithoutTheMenuAndARightClickOpensIt) {
    const struct {
        const char* surface;
        QPoint at;
        QPoint distance;
        bool moves;
        bool opensMenu;
    } cases[] = {
        {"black ground, a drag", {4, 150}, {-30, -20}, true, false},
        {"title, a drag", {70, 17}, {40, 25}, true, false},
        {"black ground, a click with a shaking hand", {4, 150}, {2, 1}, true, true},
        {"logo, a click", {16, 13}, {0, 0}, false, true},
        {"board, a drag", cellCentre({4, 4}), {60, 30}, false, true},
    };
    for (const auto& c : cases) {
        const QPoint start = mainWindow->pos();
        pressAt(c.at, Qt::RightButton);
        pointerTo(QCursor::pos() + c.distance);
        const QPoint releasedAt = QCursor::pos();
        releaseHere(Qt::RightButton);
        QWidget* popup = QApplication::activePopupWidget();
        EXPECT_EQ(describe(mainWindow->pos() - start), describe(c.moves ? c.distance : QPoint()))
            << c.surface;
        EXPECT_EQ(popup == menuPart<QMenu>("menu"), c.opensMenu) << c.surface;
        if (popup != nullptr && c.opensMenu) {
            EXPECT_EQ(popup->pos(), releasedAt) << c.surface;
        }
        closeAnyPopup();
        mainWindow->move(start);
    }
}

TEST_F(WindowMove, TheWindowFollowsThePointerOnlyWhileTheButtonIsHeld) {
    const QPoint start = mainWindow->pos();
    pressAt(QPoint(4, 150));
    pointerTo(QCursor::pos() + QPoint(40, 10));
    EXPECT_EQ(mainWindow->pos(), start + QPoint(40, 10));
    pointerTo(QCursor::pos() + QPoint(-15, 25));
    EXPECT_EQ(mainWindow->pos(), start + QPoint(25, 35));
    releaseHere();
    pointerTo(QCursor::pos() + QPoint(50, 50));
    EXPECT_EQ(mainWindow->pos(), start + QPoint(25, 35)) << "the move ended with the release";
    clickAt(cellCentre({2, 6}));
    EXPECT_EQ(board().currentCell().col, 6) << "the board takes clicks again after a move";
    EXPECT_EQ(board().currentCell().row, 2);
}

// On a busy machine the pointer may have moved on before the press that started the move
// is handled; the window still goes exactly as far as the pointer went from the press.
TEST_F(WindowMove, TheMoveIsAnchoredWhereThePressWasNotWhereThePointerIsLater) {
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        const QPoint start = mainWindow->pos();
        const QPoint pressedAt(4, 150);
        QCursor::setPos(mainWindow->mapToGlobal(pressedAt + QPoint(6, 4)));
        QCoreApplication::processEvents();
        QTest::mousePress(window(), button, Qt::NoModifier, pressedAt);
        pointerTo(mainWindow->mapToGlobal(pressedAt) + QPoint(60, 40));
        releaseHere(button);
        closeAnyPopup();
        EXPECT_EQ(describe(mainWindow->pos() - start), describe(QPoint(60, 40))) << button;
        mainWindow->move(start);
    }
}

TEST_F(WindowMove, TheWindowFirstShowsCentredOnTheScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(mainWindow->frameGeometry().topLeft(),
              screen.topLeft() + QPoint((screen.width() - 251) / 2, (screen.height() - 285) / 2));
    EXPECT_EQ(mainWindow->size(), QSize(251, 285));
}

// Started as the program starts, without a test's help with the focus.
class MainWindowStart : public GameFixture {};

TEST_F(MainWindowStart, TheBoardTakesTheKeyboardAsSoonAsTheWindowIsActive) {
    writeAutosave(std::string(81, '0'));
    createWindows();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow.get()));
    type(Qt::Key_7);
    EXPECT_EQ(text({0, 0}), "7");
}

} // namespace

// A second start in the game's folder asks the game to come to the front.
TEST_F(MainWindowStart, ComingToTheFrontActivatesTheWindow) {
    writeAutosave(std::string(81, '0'));
    startGame();
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    mainWindow->comeToFront();
    EXPECT_TRUE(QTest::qWaitForWindowActive(mainWindow.get()));
}
