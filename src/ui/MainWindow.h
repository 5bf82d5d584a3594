// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include "board/AutosaveRecord.h"
#include "board/Board.h"
#include "input/KeyDecision.h"
#include "input/KeyFilter.h"

#include <QWidget>
#include <array>
#include <filesystem>

class QAction;
class QFileDialog;
class QMenu;

namespace velkaro {

class AboutBox;
class BevelPanel;
class BoardView;
class ContextMenuOnRelease;
class MnemonicLabel;
class Picture;
class WindowMover;

// The main window: a borderless frame around a header and the board. Pressing its ground
// or header moves it; a right click anywhere opens the only menu. Its parts carry object
// names ("ground", "header", "headerPicture", "title", "logo", "boardView", "menu" and the
// menu's actions) for whoever must find them.
class MainWindow : public QWidget {
    Q_OBJECT

    // Declared first: the parts below are built on them.
    Board gameBoard;
    std::filesystem::path executable;

public:
    // The autosave lies beside the given executable, this program's own by default.
    explicit MainWindow(QWidget* parent = nullptr,
                        std::filesystem::path executable = currentExecutable());
    ~MainWindow() override;

    static std::filesystem::path currentExecutable();

    Board& board() { return gameBoard; }
    const Board& board() const { return gameBoard; }
    std::filesystem::path autosavePath() const;
    // Built the first time it is asked for; the same box after that, so that it opens
    // where it was left.
    AboutBox* aboutBox();

    // Loads the autosave, or greets a first-time player. Throws what the player reads when
    // the autosave is there but cannot be read.
    void restoreOrWelcome();
    // The save at a close, and when the program is told to end: written every time, unless
    // the autosave could not be read at start and the board is still as that left it.
    // Throws what the player reads.
    void writeAutosave();
    // The save during play, once the board has been quiet for a moment: written only when
    // the board differs from the autosave, and silent, as the close tries again and reports.
    void saveDuringPlay();
    // File names are bytes on POSIX systems: they stay a path from the system to the file.
    void loadGame(const std::filesystem::path& fileName);
    void saveGame(const std::filesystem::path& fileName);

    // Brings the game to the player: the box it has open, or else this window.
    void comeToFront();

    void chooseAndLoad();
    void chooseAndSave();
    void clearPlayersDigits();
    void showAbout();

    // The file dialogs are built the first time they are needed: building one costs more
    // than the rest of the window, and most games never open one.
    QFileDialog* fileDialogForLoad();
    QFileDialog* fileDialogForSave();

protected:
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void buildMenu();
    void showWelcome();
    void writeAutosaveOf(const Position& position);
    KeyFilter::Verdict judgeKey(KeyMessage message, std::int32_t keyCode);
    // The file the player picks, starting in the executable's folder; empty when cancelled.
    std::filesystem::path chooseFile(QFileDialog* dialog) const;
    void popUpMenuAt(QPoint globalPosition);

    BevelPanel* const ground;
    BevelPanel* const header;
    Picture* const headerPicture;
    MnemonicLabel* const title;
    Picture* const logo;
    BoardView* const boardView;
    QMenu* const menu;
    KeyFilter* const keyFilter;
    WindowMover* const mover;
    ContextMenuOnRelease* const menuRequests;
    AboutBox* about = nullptr;
    QFileDialog* openFileDialog = nullptr;
    QFileDialog* saveFileDialog = nullptr;
    bool placed = false;
    AutosaveRecord autosaveRecord;
};

} // namespace velkaro
