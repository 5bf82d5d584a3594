// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "ui/MainWindow.h"

#include "accessibility/BoardAccessible.h"
#include "keys/SystemKeys.h"
#include "ui/AboutBox.h"
#include "ui/ErrorReport.h"
#include "ui/FileNames.h"
#include "ui/SaveDuringPlayTimer.h"
#include "ui/WelcomeText.h"
#include "widgets/ArtPicture.h"
#include "widgets/BevelPanel.h"
#include "widgets/BoardView.h"
#include "widgets/Colours.h"
#include "widgets/MenuAccessKeys.h"
#include "widgets/MnemonicLabel.h"
#include "widgets/Picture.h"
#include "widgets/TahomaFont.h"
#include "window/ContextMenuOnRelease.h"
#include "window/ScreenCentring.h"
#include "window/WindowMover.h"
#include "window/X11Window.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCompleter>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeySequence>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QTreeView>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace velkaro {

namespace {
constexpr QSize ClientSize(251, 285);
// The title's bold face, the first bold text of the first frame.
constexpr int TitlePixels = 13;

// The file's name without its folder and without its last four characters (the
// extension of a typical name).
QString puzzleName(const std::filesystem::path& fileName) {
    const QString name = FileNames::fromPath(fileName.filename());
    return name.size() > 4 ? name.chopped(4) : QString();
}

// The width that the detailed list of Qt's own file dialog needs to show every column whole.
int wholeColumnsWidth(const QTreeView& view) {
    const QHeaderView& header = *view.header();
    // QTreeView keeps its size hints protected; QAbstractItemView offers them.
    const QAbstractItemView& items = view;
    int width = 2 * view.frameWidth() + view.verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < header.count(); ++column) {
        if (!header.isSectionHidden(column)) {
            width += std::max(items.sizeHintForColumn(column), header.sectionSizeHint(column));
        }
    }
    return width;
}

// Qt's own file dialog gives the columns of its detailed list fixed widths, which cut a
// file's size, type and date short: each column takes the width of what it shows, and once
// a folder is read the dialog widens, as far as the screen allows, to show them all.
void showColumnsWhole(QFileDialog* dialog) {
    auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    auto* model = dialog->findChild<QFileSystemModel*>();
    if (view == nullptr || model == nullptr) {
        return;
    }
    view->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    QObject::connect(model, &QFileSystemModel::directoryLoaded, dialog, [dialog, view] {
        const int missing = wholeColumnsWidth(*view) - view->width();
        if (missing <= 0) {
            return;
        }
        int width = dialog->width() + missing;
        if (const QScreen* screen = dialog->screen()) {
            width = std::min(width, screen->availableGeometry().width());
        }
        dialog->resize(width, dialog->height());
    });
}

QFileDialog* newFileDialog(QWidget* parent, QFileDialog::AcceptMode acceptMode,
                           QFileDialog::FileMode fileMode) {
    auto* dialog = new QFileDialog(parent);
    dialog->setNameFilter(QStringLiteral("Sudoku game setup (*.sud)"));
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    dialog->setDefaultSuffix(QStringLiteral("sud"));
    dialog->setAcceptMode(acceptMode);
    dialog->setFileMode(fileMode);
    showColumnsWhole(dialog);
    // Enter on a name that the completion list offers closes the dialog but leaves the
    // list open, and the list would swallow the player's next click.
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog] {
        for (const QCompleter* completer : dialog->findChildren<QCompleter*>()) {
            if (completer->popup() != nullptr) {
                completer->popup()->hide();
            }
        }
    });
    return dialog;
}

struct LevelEntry {
    const char* text;
    const char* name;
};

constexpr std::array<LevelEntry, 5> Levels{{
    {"Level &1 - Beginner", "level1Action"},
    {"Level &2 - Newbie", "level2Action"},
    {"Level &3 - Normal", "level3Action"},
    {"Level &4 - Experience", "level4Action"},
    {"Level &5 - Master", "level5Action"},
}};
} // namespace

MainWindow::MainWindow(Game& game, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , gameInProgress(game)
    , boldPreload(TahomaFont::font(TitlePixels, true))
    , ground(new BevelPanel(QColor(colours::black), this))
    , header(new BevelPanel(QColor(colours::cream), ground))
    , headerPicture(new Picture(ArtPicture::header, Picture::Placement::TopLeft, header))
    , title(new MnemonicLabel(QGuiApplication::applicationDisplayName(), header))
    , logo(new Picture(ArtPicture::logo, Picture::Placement::Centred, header))
    , boardView(
          new BoardView(gameInProgress.board(), boardControl(), TahomaFont::font(19, true), ground))
    , keyFilter(new KeyFilter(this))
    , mover(new WindowMover(this))
    , menuRequests(new ContextMenuOnRelease(this)) {
    setWindowTitle(QGuiApplication::applicationDisplayName());
    setFont(TahomaFont::font(11));
    setFixedSize(ClientSize);
    buildLayout();
    buildMenuKey();
    BoardAccessible::follow(boardView);
    // Every key to this window and its boxes meets the entry rules first.
    keyFilter->install([this](std::int32_t keyCode) { return judgeKey(keyCode); });
    keyFilter->judgeKeysOf(this);
    for (QWidget* surface : {static_cast<QWidget*>(this), static_cast<QWidget*>(ground),
                             static_cast<QWidget*>(headerPicture), static_cast<QWidget*>(title),
                             static_cast<QWidget*>(logo)}) {
        mover->addDragSurface(surface);
    }
    new ScreenCentring(this);
    // The game in progress is kept on disk as it is played: an end that runs no code of
    // ours (a crash, SIGKILL, a compositor that takes the program down) loses no more than
    // the last moment's moves.
    new SaveDuringPlayTimer(gameInProgress, this);
}

MainWindow::~MainWindow() = default;

void MainWindow::buildLayout() {
    ground->setObjectName(QStringLiteral("ground"));
    ground->setGeometry(QRect(QPoint(0, 0), ClientSize));
    header->setObjectName(QStringLiteral("header"));
    header->setGeometry(1, 1, 249, 33);
    headerPicture->setObjectName(QStringLiteral("headerPicture"));
    headerPicture->setGeometry(1, 1, 247, 31);
    headerPicture->setAccessibleName(QStringLiteral("Sunset over a treeline"));
    title->setObjectName(QStringLiteral("title"));
    title->setGeometry(64, 9, 177, 16);
    title->setFont(TahomaFont::font(TitlePixels, true));
    logo->setObjectName(QStringLiteral("logo"));
    logo->setGeometry(10, 7, 44, 20);
    logo->setAccessibleName(QStringLiteral("Sudoku, in kanji"));
    boardView->setObjectName(QStringLiteral("boardView"));
    boardView->setGeometry(9, 42, BoardView::Extent, BoardView::Extent);
}

QMenu* MainWindow::popupMenu() {
    if (menu == nullptr) {
        menu = new QMenu(this);
        buildMenu();
    }
    return menu;
}

void MainWindow::buildMenu() {
    menu->setObjectName(QStringLiteral("menu"));
    const auto addAction = [](QMenu* to, const QString& text, const char* name) {
        QAction* action = to->addAction(text);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    QMenu* const fileMenu = menu->addMenu(QStringLiteral("&File"));
    fileMenu->setObjectName(QStringLiteral("fileMenu"));
    QAction* const loadAction = addAction(fileMenu, QStringLiteral("Load"), "loadAction");
    QAction* const saveAction = addAction(fileMenu, QStringLiteral("Save"), "saveAction");
    QAction* const clearAction = addAction(fileMenu, QStringLiteral("Clear"), "clearAction");
    MenuAccessKeys::assignOnShow(fileMenu);
    addAction(menu, QStringLiteral("&Build"), "buildAction");
    QMenu* const generateMenu = menu->addMenu(QStringLiteral("&Generate"));
    generateMenu->setObjectName(QStringLiteral("generateMenu"));
    for (const LevelEntry& level : Levels) {
        addAction(generateMenu, QLatin1String(level.text), level.name);
    }
    addAction(menu, QStringLiteral("&Solve"), "solveAction");
    QAction* const aboutAction = addAction(menu, QStringLiteral("&About"), "aboutAction");
    QAction* const quitAction = addAction(menu, QStringLiteral("&Quit"), "quitAction");

    // Queued, so that the menu has closed before a command runs; a failed command shows
    // the error report.
    const auto command = [this](QAction* action, void (MainWindow::*handler)()) {
        connect(
            action, &QAction::triggered, this,
            [this, handler] { ErrorReport::guard([this, handler] { (this->*handler)(); }); },
            Qt::QueuedConnection);
    };
    command(loadAction, &MainWindow::chooseAndLoad);
    command(saveAction, &MainWindow::chooseAndSave);
    command(clearAction, &MainWindow::clearPlayersDigits);
    command(aboutAction, &MainWindow::showAbout);
    connect(quitAction, &QAction::triggered, this, &QWidget::close, Qt::QueuedConnection);
}

void MainWindow::buildMenuKey() {
    // Shift+F10, the keyboard's request for the menu, is a shortcut of the window's, so that
    // it reaches the window alike on every platform: without one, Qt on Windows leaves the
    // key to the system, whose request for a menu then looks like the Menu key's, which the
    // entry rules discard.
    auto* const menuKey = new QAction(this);
    menuKey->setObjectName(QStringLiteral("menuKeyAction"));
    menuKey->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10));
    menuKey->setShortcutContext(Qt::WindowShortcut);
    this->addAction(menuKey);
    connect(menuKey, &QAction::triggered, this, [this] { popUpMenuAt(mapToGlobal(QPoint(0, 0))); });
}

QFileDialog* MainWindow::fileDialogForLoad() {
    if (openFileDialog == nullptr) {
        openFileDialog = newFileDialog(this, QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
    }
    return openFileDialog;
}

QFileDialog* MainWindow::fileDialogForSave() {
    if (saveFileDialog == nullptr) {
        saveFileDialog = newFileDialog(this, QFileDialog::AcceptSave, QFileDialog::AnyFile);
        saveFileDialog->setOption(QFileDialog::DontConfirmOverwrite);
    }
    return saveFileDialog;
}

void MainWindow::restoreOrWelcome() {
    if (gameInProgress.restore() == Game::Start::FirstTime) {
        showWelcome();
        return;
    }
    showPuzzleName(gameInProgress.autosavePath());
}

void MainWindow::showWelcome() {
    QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(),
                    QString::fromLatin1(WelcomeText), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    new ScreenCentring(&box);
    keyFilter->judgeKeysOf(&box);
    box.exec();
    keyFilter->stopJudging(&box);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // When the autosave cannot be written, the window stays open.
    event->setAccepted(ErrorReport::guard([this] { gameInProgress.saveOnClose(); }));
}

BoardControl MainWindow::boardControl() {
    return {[this](Cell cell, std::string_view text) { gameInProgress.enter(cell, text); },
            [this](Cell cell) { gameInProgress.select(cell); }};
}

KeyFate MainWindow::judgeKey(std::int32_t keyCode) {
    const KeyFate fate = gameInProgress.applyKey(keyCode);
    if (fate == KeyFate::VetoAndEndEditing) {
        boardView->closeEditor();
    }
    return fate;
}

void MainWindow::loadGame(const std::filesystem::path& fileName) {
    gameInProgress.load(fileName);
    showPuzzleName(fileName);
}

void MainWindow::saveGame(const std::filesystem::path& fileName) {
    gameInProgress.save(fileName);
}

void MainWindow::showPuzzleName(const std::filesystem::path& fileName) {
    title->setText(QGuiApplication::applicationDisplayName() + QStringLiteral(" (") +
                   puzzleName(fileName) + QLatin1Char(')'));
}

std::filesystem::path MainWindow::chooseFile(QFileDialog* dialog) const {
    dialog->setDirectory(QDir(FileNames::fromPath(gameInProgress.folder())).absolutePath());
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) {
        return {};
    }
    return FileNames::toPath(dialog->selectedFiles().constFirst());
}

void MainWindow::chooseAndLoad() {
    const std::filesystem::path fileName = chooseFile(fileDialogForLoad());
    if (!fileName.empty()) {
        loadGame(fileName);
    }
}

void MainWindow::chooseAndSave() {
    const std::filesystem::path fileName = chooseFile(fileDialogForSave());
    if (!fileName.empty()) {
        saveGame(fileName);
    }
}

void MainWindow::clearPlayersDigits() {
    gameInProgress.clearPlayersDigits();
}

AboutBox* MainWindow::aboutBox() {
    // Nobody sees the About box before the About command: building it at start would load
    // two font sizes and lay out its captions before the first frame.
    if (about == nullptr) {
        about = new AboutBox(this);
    }
    return about;
}

void MainWindow::showAbout() {
    AboutBox* const box = aboutBox();
    keyFilter->judgeKeysOf(box);
    box->exec();
}

void MainWindow::comeToFront() {
    QWidget* const modal = QApplication::activeModalWidget();
    QWidget* const front = modal != nullptr ? modal : this;
    if (!front->isVisible()) {
        return;
    }
    front->setWindowState(front->windowState() & ~Qt::WindowMinimized);
    front->raise();
    front->activateWindow();
    X11Window::takeKeyboardWithoutManager(*front->windowHandle());
}

void MainWindow::popUpMenuAt(QPoint globalPosition) {
    popupMenu()->popup(globalPosition);
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event) {
    // A request from the keyboard has no position: the menu opens at the window's corner.
    const bool fromMouse = event->reason() == QContextMenuEvent::Mouse;
    popUpMenuAt(fromMouse ? event->globalPos() : mapToGlobal(QPoint(0, 0)));
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    if (SystemKeys::isCloseWindow(*event)) {
        // Without a window manager nobody else closes the window on Alt+F4.
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void MainWindow::showEvent(QShowEvent* event) {
    if (!watchingFirstExposure) {
        watchingFirstExposure = true;
        windowHandle()->installEventFilter(this);
    }
    QWidget::showEvent(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && event->type() == QEvent::Expose &&
        windowHandle()->isExposed()) {
        // By the time the window shows, a window manager has framed and placed it; what Qt
        // last heard of its place may be from before (openbox), and the menu's corner, the
        // dialogs' places and the manager's moves would all start from there. It is asked
        // once the exposure's frame is painted, as the X server's answers are waited for.
        windowHandle()->removeEventFilter(this);
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (QWindow* const handle = windowHandle()) {
                    X11Window::syncPosition(*handle);
                }
            },
            Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

bool MainWindow::focusNextPrevChild(bool) {
    // Tab has nowhere to go: the board is the window's only control that takes the focus.
    return true;
}

} // namespace velkaro
