// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include "app/Application.h"
#include "board/SudWriter.h"
#include "keys/KeyFilter.h"
#include "support/TempDir.h"
#include "ui/AboutBox.h"
#include "ui/ErrorReport.h"
#include "ui/MainWindow.h"
#include "widgets/BoardView.h"
#include "widgets/MnemonicLabel.h"
#include "widgets/Picture.h"

#include <QApplication>
#include <QCursor>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace velkaro::testing {

// Runs the action on the next modal box as soon as it is shown. Modal boxes run their own
// event loop, so the test must act from inside it.
inline void whenModalShows(std::function<void(QWidget*)> action, int attempts = 400) {
    QTimer::singleShot(5, [action = std::move(action), attempts] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != nullptr && modal->isVisible()) {
            action(modal);
        } else if (attempts > 0) {
            whenModalShows(action, attempts - 1);
        }
    });
}

// The game as a player starts it: a folder holding the program (here only its path) and,
// unless told otherwise, an autosave, then the main window and the About box as start-up
// creates them.
class GameFixture : public ::testing::Test {
protected:
    void TearDown() override {
        mainWindow.reset();
        gameInProgress.reset();
    }

    std::filesystem::path executable() const { return dir / "velkaro"; }
    std::filesystem::path autosave() const { return dir / "autosave.sud"; }

    // An autosave of the given board line; the header is whatever an earlier run wrote.
    void writeAutosave(const std::string& gameLine) {
        writeBytes(autosave(), "Velkaro Savegame - (old)\r\n" + gameLine + "\r\n");
    }

    // The game of the program's folder and its main window, as start-up builds them before
    // the restore: a new run of the program.
    void createMainWindow() {
        mainWindow.reset();
        gameInProgress = std::make_unique<Game>(executable().parent_path());
        mainWindow = std::make_unique<MainWindow>(*gameInProgress);
    }

    // Creates the windows as start-up does, restores the game and shows the main window.
    // Without an autosave the welcome box is dismissed with Enter, the way a player would.
    void createWindows() {
        if (!std::filesystem::exists(autosave())) {
            whenModalShows(
                [](QWidget* box) { QTest::keyClick(box->windowHandle(), Qt::Key_Return); });
        }
        createMainWindow();
        ErrorReport::guard([this] { mainWindow->restoreOrWelcome(); });
        mainWindow->show();
        mainWindow->activateWindow();
    }

    // The windows, with the board holding the keyboard.
    void startGame() {
        createWindows();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mainWindow.get()));
        grid().setFocus();
        QCoreApplication::processEvents();
    }

    QWindow* window() const { return mainWindow->windowHandle(); }
    const Board& board() const { return mainWindow->board(); }
    Game& game() const { return *gameInProgress; }
    BoardView& grid() const { return *part<BoardView>("boardView"); }
    AboutBox* aboutBox() const { return mainWindow->aboutBox(); }

    // A part of the main window or of the About box, by its object name.
    template <class Part> Part* part(const char* name) const {
        return mainWindow->findChild<Part*>(QLatin1String(name));
    }
    // A part of the popup menu ("menu", its submenus and its actions), by its object name:
    // the window builds the menu when it is first asked for.
    template <class Part> Part* menuPart(const char* name) const {
        mainWindow->popupMenu();
        return part<Part>(name);
    }
    template <class Part> Part* aboutPart(const char* name) const {
        return aboutBox()->findChild<Part*>(QLatin1String(name));
    }

    void keyDown(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                 QWindow* to = nullptr) {
        QTest::keyPress(to != nullptr ? to : window(), key, modifiers);
    }
    void keyUp(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
               QWindow* to = nullptr) {
        QTest::keyRelease(to != nullptr ? to : window(), key, modifiers);
    }
    void type(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
              QWindow* to = nullptr) {
        keyDown(key, modifiers, to);
        keyUp(key, modifiers, to);
    }

    // The centre of a board cell in the window, from the board's corner where the window
    // lays it out.
    QPoint cellCentre(Cell cell) const {
        const QPoint corner = grid().mapTo(mainWindow.get(), QPoint(0, 0));
        return corner + QPoint(cell.col * BoardView::Pitch + 12, cell.row * BoardView::Pitch + 12);
    }
    void pressCell(Cell cell, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mousePress(window(), button, Qt::NoModifier, cellCentre(cell));
        QTest::mouseRelease(window(), button, Qt::NoModifier, cellCentre(cell));
    }
    void selectCell(Cell cell) {
        pressCell(cell);
        // a press on another cell selects it; a second one would open the editor
    }

    std::string text(Cell cell) const { return board().cellText(cell); }

    // Offscreen there is no real pointer: a test moves it the way a player's hand would, so
    // that the pointer's position and the events agree. While a button is held the moves
    // go to the main window, wherever the pointer is, as a drag does on a desktop.
    void pointerTo(QPoint global) {
        if (QGuiApplication::mouseButtons() != Qt::NoButton) {
            QTest::mouseMove(window(), window()->mapFromGlobal(global));
        }
        QCursor::setPos(global);
        QCoreApplication::processEvents();
    }
    // A press at a point of the main window, with the pointer brought there first.
    void pressAt(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        pointerTo(mainWindow->mapToGlobal(at));
        QTest::mousePress(window(), button, Qt::NoModifier, at);
    }
    // Releases the button wherever the pointer is now.
    void releaseHere(Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseRelease(window(), button, Qt::NoModifier,
                            window()->mapFromGlobal(QCursor::pos()));
    }
    void clickAt(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        pressAt(at, button);
        releaseHere(button);
    }

    TempDir dir;
    // The game outlives its window, as in the program.
    std::unique_ptr<Game> gameInProgress;
    std::unique_ptr<MainWindow> mainWindow;
};

} // namespace velkaro::testing
