#pragma once

#include "board/Board.h"
#include "input/KeyMsg.h"

#include <QWidget>
#include <filesystem>
#include <optional>

class QAction;
class QFileDialog;
class QMenu;

namespace velkaro {

class Canvas;
class ContextMenuOnRelease;
class Image;
class KeyFilter;
class Label;
class Panel;
class StringGrid;
class WindowMover;

// The main window: a borderless frame around a header and the board. Pressing its ground
// or header moves it; a right click anywhere opens the only menu.
class TForm1 : public QWidget {
    Q_OBJECT

    // Declared first: the components below are built on them.
    Board gameBoard;
    std::filesystem::path executable;

public:
    // The autosave lies beside the given executable, this program's own by default.
    explicit TForm1(QWidget* parent = nullptr,
                    std::filesystem::path executable = currentExecutable());
    ~TForm1() override;

    static std::filesystem::path currentExecutable();

    Board& board() { return gameBoard; }
    const Board& board() const { return gameBoard; }
    std::filesystem::path autosavePath() const;

    void FormCreate();
    void FormClose();
    void FilterKeyMessage(KeyMsg& msg);
    // File names are bytes on POSIX systems: they stay a path from the system to the file.
    void LoadSaveGame(bool load, const std::filesystem::path& fileName);
    void ClearBoard(bool all);

    void Load1Click();
    void Save1Click();
    void Clear1Click();
    void Lay1Click();
    void Quit1Click();

    void StringGrid1SelectCell(int col, int row, bool& canSelect);
    void StringGrid1MouseDown();
    void StringGrid1DrawCell(int col, int row, const QRect& rect, Canvas& canvas);
    void drawBoxSeparators(Canvas& canvas) const;

    // The press handlers of the surfaces that move the window; X and Y are in the pressed
    // control's own coordinates.
    void FormMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint at);
    void Panel2MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint at);
    void Image_backgroundMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint at);
    void Image_sudlogoMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint at);
    void Label1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint at);

    Panel* const Panel2;
    Panel* const Panel1;
    Image* const Image_background;
    Label* const Label1;
    Image* const Image_sudlogo;
    StringGrid* const StringGrid1;
    QMenu* const PopupMenu1;

    // The file dialogs are built the first time they are needed: building one costs more
    // than the rest of the window, and most games never open one.
    QFileDialog* openDialog();
    QFileDialog* saveDialog();

    QMenu* File1 = nullptr;
    QAction* Load1 = nullptr;
    QAction* Save1 = nullptr;
    QAction* Clear1 = nullptr;
    QAction* Build1 = nullptr;
    QMenu* Generate1 = nullptr;
    QAction* Level1Beginner1 = nullptr;
    QAction* Level2Newbie1 = nullptr;
    QAction* Level3Normal1 = nullptr;
    QAction* Level41 = nullptr;
    QAction* Level5Master1 = nullptr;
    QAction* Solve1 = nullptr;
    QAction* Lay1 = nullptr;
    QAction* Quit1 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormDestroy();
    void buildLayout();
    void buildMenu();
    void wireEvents();
    void showWelcome();
    // The file the player picks, starting in the executable's folder; empty when cancelled.
    std::filesystem::path chooseFile(QFileDialog* dialog) const;
    void popUpMenuAt(QPoint globalPosition);

    QFileDialog* OpenDialog1 = nullptr;
    QFileDialog* SaveDialog1 = nullptr;
    KeyFilter* const keyFilter;
    WindowMover* const mover;
    ContextMenuOnRelease* const menuRequests;
    bool placed = false;
    // Set when the autosave could not be read at start: the board as that left it.
    std::optional<Position> boardLeftByFailedRead;
};

// The main window, set as soon as it exists.
extern TForm1* Form1;

} // namespace velkaro
