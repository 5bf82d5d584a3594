// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "support/GameFixture.h"
#include "widgets/MnemonicLabel.h"
#include "widgets/Picture.h"

#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <functional>

using namespace velkaro;
using namespace velkaro::testing;

namespace {

// Given 5 at the top left, a player's 3 beside it, the rest empty.
const std::string Sample = "*53" + std::string(79, '0');

// Turns a rectangle into text, such as "8,160 234x30" for the banner's bounds, so that a failed
// comparison prints the position and size in a readable form.
std::string describe(const QRect& rect) {
    return std::to_string(rect.x()) + "," + std::to_string(rect.y()) + " " +
           std::to_string(rect.width()) + "x" + std::to_string(rect.height());
}

// The pixels of an area that differ from the box's ground: the ink of text and pictures.
QRect inkIn(const QImage& image, const QRect& area, QRgb ground) {
    // Starts as a null rectangle, which a union ignores. The result is the smallest rectangle
    // around the differing pixels, and it stays null when the area holds none.
    QRect ink;
    // QRect's bottom() and right() are the last row and column inside the area, hence "<=". The
    // area must lie within the image, as pixel() gives nothing meaningful outside it.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // The mask drops the alpha byte, so only red, green and blue decide whether a pixel is
            // ink.
            if ((image.pixel(x, y) & 0xffffffu) != (ground & 0xffffffu)) {
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    return ink;
}

// Runs the action as soon as the widget shows, from inside whatever loop shows it.
void whenShown(const QWidget* widget, std::function<void()> action, int attempts = 400) {
    // Looks every 5 ms, so 400 attempts come to about two seconds. After that it gives up silently
    // and the action never runs, which the caller must notice from what the action left unset. The
    // widget has to outlive the waiting timers.
    QTimer::singleShot(5, [widget, action = std::move(action), attempts] {
        if (widget->isVisible()) {
            action();
        } else if (attempts > 0) {
            whenShown(widget, action, attempts - 1);
        }
    });
}

// The one About box, which the main window owns.
velkaro::AboutBox* theAboutBox() {
    // Finds the box by its type among the top-level widgets, which lets lambdas and static helpers
    // without the fixture reach it. Before the main window has built the box the answer is null.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<velkaro::AboutBox*>(window)) {
            return box;
        }
    }
    return nullptr;
}

// The fixture has the same name as the dialog's class, so from here on a plain AboutBox means the
// fixture and the dialog is written velkaro::AboutBox. Each test starts with a fresh main window,
// and so with a box that has not been shown yet.
class AboutBox : public GameFixture {
protected:
    void SetUp() override {
        // Must come before startGame(): without an autosave, createWindows() would prepare to
        // dismiss a welcome box.
        writeAutosave(Sample);
        startGame();
        aboutBox(); // built, as the About command builds it, for the tests that look inside
    }

    // The starting values mean that nothing happened: -1 is neither Accepted nor Rejected, so a
    // box that never finished cannot pass for a rejected one.
    struct Outcome {
        int result = -1;
        bool closedByTheAction = false;
    };

    // Shows the box through the About command and runs the action inside its loop. A box
    // that the action leaves open is closed with another result, so that the test goes on.
    Outcome showAbout(const std::function<void(QWindow*)>& action) {
        Outcome outcome;
        const auto finished = QObject::connect(aboutBox(), &QDialog::finished,
                                               [&outcome](int result) { outcome.result = result; });
        // Set up before the command below, because showAbout() of the main window does not return
        // until the box closes. From then on only timers and events inside the box's loop can act.
        whenShown(theAboutBox(), [&] {
            EXPECT_EQ(QApplication::activeModalWidget(), theAboutBox()) << "the box is modal";
            action(theAboutBox()->windowHandle());
            // Read before the fallback closes the box. Both the fallback and an ordinary close end
            // in Rejected, so this flag alone tells whether the action itself closed it.
            outcome.closedByTheAction = !theAboutBox()->isVisible();
            if (theAboutBox()->isVisible()) {
                theAboutBox()->done(QDialog::Rejected);
            }
        });
        mainWindow->showAbout();
        // The box lives on and is shown again by later calls. A connection left in place would
        // then write to an outcome that no longer exists.
        QObject::disconnect(finished);
        return outcome;
    }

    // A picture of the box's contents without the window frame. The ratio of 1 makes a pixel of
    // the image the same as a point of the layout, which the coordinates in the tests rely on, and
    // RGB32 lets it be compared with other images in that format.
    static QImage boxShot() {
        QImage image = theAboutBox()->grab().toImage();
        EXPECT_EQ(image.devicePixelRatio(), 1.0);
        return image.convertToFormat(QImage::Format_RGB32);
    }
    static QRgb ground() { return theAboutBox()->palette().color(QPalette::Window).rgb(); }

    // Clicks the middle of the button through the box's window. With the bounds 86,123 73x25 that
    // is the point 122,135.
    static void clickButton(QWindow* box) {
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier,
                          theAboutBox()
                              ->findChild<QPushButton*>(QStringLiteral("closeButton"))
                              ->geometry()
                              .center());
    }
};

TEST_F(AboutBox, ShowsItsControlsWhereTheLayoutPutsThem) {
    QSize client;
    QString title;
    bool buttonHasFocus = false;
    QImage image;
    // What depends on the box being up, such as the focus and the picture, is taken inside its
    // loop. The comparisons follow once the box is closed.
    showAbout([&](QWindow* box) {
        client = theAboutBox()->size();
        title = theAboutBox()->windowTitle();
        buttonHasFocus = QApplication::focusWidget() ==
                         theAboutBox()->findChild<QPushButton*>(QStringLiteral("closeButton"));
        image = boxShot();
        clickButton(box);
    });
    EXPECT_EQ(client, QSize(249, 198));
    EXPECT_EQ(title, "About");
    EXPECT_TRUE(buttonHasFocus);
    const struct {
        const char* control;
        QWidget* widget;
        QRect bounds;
    } fixed[] = {
        {"banner", theAboutBox()->findChild<Picture*>(QStringLiteral("banner")), {8, 160, 234, 30}},
        {"motto",
         theAboutBox()->findChild<MnemonicLabel*>(QStringLiteral("motto")),
         {12, 72, 222, 41}},
        {"closeButton",
         theAboutBox()->findChild<QPushButton*>(QStringLiteral("closeButton")),
         {86, 123, 73, 25}},
    };
    for (const auto& control : fixed) {
        EXPECT_EQ(describe(control.widget->geometry()), describe(control.bounds))
            << control.control;
    }
    // Only the corners of these two labels are fixed here, since their sizes follow from the text
    // and its font.
    EXPECT_EQ(theAboutBox()->findChild<MnemonicLabel*>(QStringLiteral("name"))->pos(),
              QPoint(76, 16));
    EXPECT_EQ(theAboutBox()->findChild<MnemonicLabel*>(QStringLiteral("version"))->pos(),
              QPoint(111, 48));
    EXPECT_EQ(theAboutBox()->findChild<MnemonicLabel*>(QStringLiteral("name"))->text(), "Velkaro");
    EXPECT_EQ(theAboutBox()->findChild<MnemonicLabel*>(QStringLiteral("version"))->text(), "v1.0");
    EXPECT_EQ(theAboutBox()->findChild<MnemonicLabel*>(QStringLiteral("motto"))->text(),
              "Japanese number wrestling for modern people");
    EXPECT_EQ(theAboutBox()->findChild<QPushButton*>(QStringLiteral("closeButton"))->text(),
              "&Perhaps");
    EXPECT_EQ(theAboutBox()->findChild<MnemonicLabel*>(QStringLiteral("name"))->font().pixelSize(),
              27);
    EXPECT_EQ(
        theAboutBox()->findChild<MnemonicLabel*>(QStringLiteral("version"))->font().pixelSize(),
        11);
    EXPECT_EQ(theAboutBox()->findChild<MnemonicLabel*>(QStringLiteral("motto"))->font().pixelSize(),
              11);
    EXPECT_EQ(
        theAboutBox()->findChild<QPushButton*>(QStringLiteral("closeButton"))->font().pixelSize(),
        11);

    const QImage banner(QStringLiteral(VELKARO_ART_MASTERS "/banner.png"));
    // An image that could not be loaded has the size 0x0, so this also stops the test when the
    // master picture is absent.
    ASSERT_EQ(banner.size(), QSize(234, 30));
    EXPECT_EQ(image.copy(8, 160, 234, 30), banner.convertToFormat(QImage::Format_RGB32))
        << "the banner at its own size in the picture's corner";

    // The labels' text: above the button, nothing shows outside their boxes.
    const QRect above(0, 0, 249, 123);
    const QRect title1 =
        theAboutBox()->findChild<MnemonicLabel*>(QStringLiteral("name"))->geometry();
    const QRect version =
        theAboutBox()->findChild<MnemonicLabel*>(QStringLiteral("version"))->geometry();
    const QRect motto =
        theAboutBox()->findChild<MnemonicLabel*>(QStringLiteral("motto"))->geometry();
    // Goes through 249 by 123 pixels. The assertion inside is a fatal one, so the first stray
    // pixel ends the test instead of thousands being reported.
    for (int y = above.top(); y <= above.bottom(); ++y) {
        for (int x = above.left(); x <= above.right(); ++x) {
            const QPoint at(x, y);
            if (!title1.contains(at) && !version.contains(at) && !motto.contains(at)) {
                ASSERT_EQ(image.pixel(at) & 0xffffffu, ground() & 0xffffffu)
                    << "ink outside the labels at " << x << "," << y;
            }
        }
    }
    // The auto-sized labels hug their text; the large title is far taller than the version.
    const QRect titleInk = inkIn(image, title1, ground());
    const QRect versionInk = inkIn(image, version, ground());
    // Each side may leave at most 3 pixels free. A label without any ink fails at its right side:
    // the null rectangle's right() is -1, far left of a title that begins at 76.
    EXPECT_LE(titleInk.left() - title1.left(), 3) << describe(titleInk);
    EXPECT_LE(title1.right() - titleInk.right(), 3) << describe(titleInk);
    EXPECT_LE(versionInk.left() - version.left(), 3) << describe(versionInk);
    EXPECT_LE(version.right() - versionInk.right(), 3) << describe(versionInk);
    EXPECT_GE(titleInk.height(), 2 * versionInk.height())
        << describe(titleInk) << " against " << describe(versionInk);
    // The motto wraps at a word: the second line holds only its last word.
    const int lineSpacing =
        QFontMetrics(theAboutBox()->findChild<MnemonicLabel*>(QStringLiteral("motto"))->font())
            .lineSpacing();
    // The two strips keep clear of the border between the lines, where strokes of one could reach
    // into the other. With a line spacing of 13 they cover rows 0 to 9 and 16 to 25 of the label.
    const QRect firstLine =
        inkIn(image, QRect(motto.left(), motto.top(), motto.width(), lineSpacing - 3), ground());
    const QRect secondLine = inkIn(
        image, QRect(motto.left(), motto.top() + lineSpacing + 3, motto.width(), lineSpacing - 3),
        ground());
    // The first line must fill most of the 222 pixels. Text that did not wrap would leave the
    // second strip without ink, at width 0, and an even split would make the second line too wide.
    EXPECT_GT(firstLine.width(), 150) << describe(firstLine);
    EXPECT_GT(secondLine.width(), 10) << describe(secondLine);
    EXPECT_LT(secondLine.width(), 60) << describe(secondLine);
}

TEST_F(AboutBox, TheMottoIsClippedToItsBox) {
    // Changes the box that SetUp has already built. The long text goes away with the main window
    // when the test ends.
    theAboutBox()
        ->findChild<MnemonicLabel*>(QStringLiteral("motto"))
        ->setText(QStringLiteral(
            "Japanese number wrestling for modern people who have a great deal of time on their "
            "hands and like to spend all of it looking at little squares of digits"));
    QImage image;
    showAbout([&](QWindow* box) {
        image = boxShot();
        clickButton(box);
    });
    const QRect motto =
        theAboutBox()->findChild<MnemonicLabel*>(QStringLiteral("motto"))->geometry();
    // The label covers columns 12 to 233 and rows 72 to 112. These areas are the ten rows between
    // it and the button, and the fifteen columns from it to the box's right edge.
    EXPECT_TRUE(inkIn(image, QRect(12, 113, 222, 10), ground()).isNull()) << "below the box";
    EXPECT_TRUE(inkIn(image, QRect(234, 72, 15, 41), ground()).isNull()) << "right of the box";
    // Looks at rows 108 to 112, the last five inside the label. Without ink there the text would
    // be too short to overflow, and the two checks above would prove nothing.
    EXPECT_FALSE(inkIn(image, QRect(12, motto.bottom() - 4, 222, 5), ground()).isNull())
        << "the text fills the box to its foot";
}

TEST_F(AboutBox, EveryWayOfClosingRejectsTheBoxAndHidesIt) {
    const struct {
        const char* how;
        std::function<void(QWindow*)> close;
    } ways[] = {
        {"a click on the button", [](QWindow* box) { clickButton(box); }},
        {"Enter", [](QWindow* box) { QTest::keyClick(box, Qt::Key_Return); }},
        {"Alt+P",
         [](QWindow* box) {
             QTest::keyClick(box, Qt::Key_P, Qt::AltModifier);
             // an access key presses the button visibly: the click ends a moment later
             static_cast<void>(QTest::qWaitFor([] { return !theAboutBox()->isVisible(); }, 2000));
         }},
        {"the close request", [](QWindow* box) { box->close(); }},
        {"Alt+F4", [](QWindow* box) { QTest::keyClick(box, Qt::Key_F4, Qt::AltModifier); }},
    };
    // Each way gets a row of its own, from 1 to 5, so the click afterwards always lands on a cell
    // that is not yet current and the change of row shows that it arrived.
    int row = 0;
    for (const auto& way : ways) {
        const Outcome outcome = showAbout(way.close);
        EXPECT_TRUE(outcome.closedByTheAction) << way.how;
        EXPECT_EQ(outcome.result, QDialog::Rejected) << way.how;
        EXPECT_FALSE(theAboutBox()->isVisible()) << way.how;
        EXPECT_TRUE(mainWindow->isVisible()) << way.how;
        // the main window takes clicks again
        ++row;
        clickAt(cellCentre({row, 6}));
        EXPECT_EQ(board().currentCell().row, row) << way.how;
    }
}

TEST_F(AboutBox, EscSpaceAndPWithoutAltLeaveTheBoxOpen) {
    // A plain QDialog closes on Esc, and a focused push button is clicked by Space, so the box has
    // to hold these keys back itself.
    const struct {
        const char* key;
        Qt::Key code;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {
        {"Esc", Qt::Key_Escape, Qt::NoModifier},
        {"Space", Qt::Key_Space, Qt::NoModifier},
        {"P", Qt::Key_P, Qt::NoModifier},
        {"Shift+P", Qt::Key_P, Qt::ShiftModifier},
        {"Alt+Space", Qt::Key_Space, Qt::AltModifier},
    };
    for (const auto& key : keys) {
        bool openAfterKey = false;
        const Outcome outcome = showAbout([&](QWindow* box) {
            QTest::keyClick(box, key.code, key.modifiers);
            // Taken after the key's release, as that is when Space clicks a button, and before the
            // closing click, which would hide whether the key had closed the box.
            openAfterKey = theAboutBox()->isVisible();
            clickButton(box);
        });
        EXPECT_TRUE(openAfterKey) << key.key;
        EXPECT_TRUE(outcome.closedByTheAction) << key.key << ": the button still closes it";
    }
}

TEST_F(AboutBox, OpensCentredFirstAndLaterWhereItWasLeft) {
    QPoint first;
    QSize outer;
    showAbout([&](QWindow* box) {
        first = theAboutBox()->frameGeometry().topLeft();
        outer = theAboutBox()->frameGeometry().size();
        // pos() and move() both count from the corner of the frame, as frameGeometry() does, so
        // the shift carries over exactly whatever the frame's size.
        theAboutBox()->move(theAboutBox()->pos() + QPoint(40, -30));
        clickButton(box);
    });
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Centred on the whole screen, with the frame counted in. A frame of 249x198 on a screen of
    // 800x600 would stand at 275,201.
    EXPECT_EQ(first, screen.topLeft() + QPoint((screen.width() - outer.width()) / 2,
                                               (screen.height() - outer.height()) / 2));
    // The box is not moved again, so the third showing would reveal a position that creeps a
    // little each time it is restored.
    for (int showing = 2; showing <= 3; ++showing) {
        QPoint at;
        showAbout([&](QWindow* box) {
            at = theAboutBox()->frameGeometry().topLeft();
            clickButton(box);
        });
        EXPECT_EQ(at, first + QPoint(40, -30)) << "showing " << showing;
    }
}

TEST_F(AboutBox, TheMainWindowTakesNoInputWhileTheBoxIsUp) {
    selectCell({4, 4});
    const QPoint windowAt = mainWindow->pos();
    // Most starting values are ones that the checks below reject, such as an open menu, the cell
    // text "?" and a hidden main window, so an action that never ran cannot pass.
    struct {
        int col = -1, row = -1;
        bool menu = true;
        QPoint windowAt;
        std::string cell = "?";
        bool mainVisible = false;
    } seen;
    const Outcome outcome = showAbout([&](QWindow* box) {
        // The fixture's helpers send their events to the main window, not to the box, which is the
        // input that must be blocked.
        clickAt(cellCentre({6, 6}));
        clickAt(cellCentre({7, 7}), Qt::RightButton);
        seen.col = board().currentCell().col;
        seen.row = board().currentCell().row;
        seen.menu = QApplication::activePopupWidget() != nullptr;
        // A whole drag by 30,20: press, move and release. The window's position is read only after
        // it is complete.
        pressAt(QPoint(4, 150));
        pointerTo(QCursor::pos() + QPoint(30, 20));
        releaseHere();
        seen.windowAt = mainWindow->pos();
        type(Qt::Key_7);
        seen.cell = text({4, 4});
        type(Qt::Key_F4, Qt::AltModifier);
        seen.mainVisible = mainWindow->isVisible();
        clickButton(box);
    });
    EXPECT_TRUE(outcome.closedByTheAction);
    EXPECT_EQ(seen.col, 4) << "a click on the board selects nothing";
    EXPECT_EQ(seen.row, 4);
    EXPECT_FALSE(seen.menu) << "a right click opens no menu";
    EXPECT_EQ(seen.windowAt, windowAt) << "the window cannot be dragged";
    EXPECT_EQ(seen.cell, "") << "keys sent to the main window type nothing";
    EXPECT_TRUE(seen.mainVisible) << "Alt+F4 sent to the main window does not close it";
    // Afterwards the same input works.
    clickAt(cellCentre({6, 6}));
    // The counterpart to the checks above: the same helpers now get through, so it was the open
    // box that stopped them and not a click or key that missed its target.
    EXPECT_EQ(board().currentCell().col, 6);
    type(Qt::Key_7);
    EXPECT_EQ(text({6, 6}), "7");
    clickAt(cellCentre({7, 7}), Qt::RightButton);
    EXPECT_EQ(QApplication::activePopupWidget(), menuPart<QMenu>("menu"));
}

} // namespace
