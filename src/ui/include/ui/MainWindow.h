// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include "game/Game.h"
#include "keys/KeyFilter.h"
#include "widgets/BoardControl.h"
#include "widgets/FontPreload.h"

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
// names ("ground", "header", "headerPicture", "title", "logo", "boardView", and, once
// popupMenu() has built it, "menu" and the menu's actions) for whoever must find them.
class MainWindow : public QWidget {
    Q_OBJECT

    // Declared first: the parts below are built on it.
    Game& gameInProgress;

public:
    // Shows and plays the game, which outlives the window: the end of the program saves
    // it after the windows have gone. Its folder is where the file dialogs open.
    explicit MainWindow(Game& game, QWidget* parent = nullptr);
    ~MainWindow() override;

    const Board& board() const { return gameInProgress.board(); }
    // Built the first time it is asked for; the same box after that, so that it opens
    // where it was left.
    AboutBox* aboutBox();

    // Restores the game from the autosave, or greets a first-time player. Throws what the
    // player reads when the autosave is there but cannot be read.
    void restoreOrWelcome();
    // File names are bytes on POSIX systems: they stay a path from the system to the file.
    void loadGame(const std::filesystem::path& fileName);
    void saveGame(const std::filesystem::path& fileName);

    // Brings the game to the player: the box it has open, or else this window.
    void comeToFront();

    void chooseAndLoad();
    void chooseAndSave();
    void clearPlayersDigits();
    void showAbout();

    // The popup menu, built the first time it is asked for: until a player opens it, its
    // entries and Qt's menu code would only take up memory.
    QMenu* popupMenu();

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
    void buildMenuKey();
    void showWelcome();
    KeyFate judgeKey(std::int32_t keyCode);
    BoardControl boardControl();
    // The header names the puzzle after the file it came from.
    void showPuzzleName(const std::filesystem::path& fileName);
    // The file the player picks, starting in the game's folder; empty when cancelled.
    std::filesystem::path chooseFile(QFileDialog* dialog) const;
    void popUpMenuAt(QPoint globalPosition);

    // First, so that the lookup overlaps the building and showing of the window.
    FontPreload boldPreload;
    BevelPanel* const ground;
    BevelPanel* const header;
    Picture* const headerPicture;
    MnemonicLabel* const title;
    Picture* const logo;
    BoardView* const boardView;
    KeyFilter* const keyFilter;
    WindowMover* const mover;
    ContextMenuOnRelease* const menuRequests;
    QMenu* menu = nullptr;
    AboutBox* about = nullptr;
    QFileDialog* openFileDialog = nullptr;
    QFileDialog* saveFileDialog = nullptr;
    bool watchingFirstExposure = false;
};

} // namespace velkaro
