// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "ui/MainWindow.h"

#include "board/Autosave.h"
#include "board/SudFile.h"
#include "input/SystemKeys.h"
#include "ui/AboutBox.h"
#include "ui/BevelPanel.h"
#include "ui/BoardAccessible.h"
#include "ui/BoardView.h"
#include "ui/Colours.h"
#include "ui/ContextMenuOnRelease.h"
#include "ui/MenuAccessKeys.h"
#include "ui/MnemonicLabel.h"
#include "ui/Picture.h"
#include "ui/ProgramName.h"
#include "ui/QuietBoardWatcher.h"
#include "ui/ScreenCentring.h"
#include "ui/TahomaFont.h"
#include "ui/WelcomeText.h"
#include "ui/WindowMover.h"
#include "ui/X11Window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QCompleter>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QWindow>
#include <cmath>

namespace velkaro {

namespace {
constexpr QSize ClientSize(251, 285);

QString displayedWelcomeText() {
    // The text keeps its lone carriage returns, as Windows message boxes break lines at
    // them; a Qt label breaks at line feeds.
    return QString::fromLatin1(WelcomeText).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// File names are bytes on POSIX systems and UTF-16 on Windows; Qt knows both. Qt's
// forward slashes become the backslashes that the system and its players write.
std::filesystem::path toPath(const QString& fileName) {
#ifdef Q_OS_WIN
    return std::filesystem::path(QDir::toNativeSeparators(fileName).toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(fileName).toStdString());
#endif
}

QString fromPath(const std::filesystem::path& path) {
#ifdef Q_OS_WIN
    return QString::fromStdWString(path.native());
#else
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
#endif
}

// The file's name without its folder and without its last four characters (the
// extension of a typical name).
QString puzzleName(const std::filesystem::path& fileName) {
    const QString name = fromPath(fileName.filename());
    return name.size() > 4 ? name.chopped(4) : QString();
}

QFileDialog* newFileDialog(QWidget* parent, QFileDialog::AcceptMode acceptMode,
                           QFileDialog::FileMode fileMode) {
    auto* dialog = new QFileDialog(parent);
    dialog->setNameFilter(QStringLiteral("Sudoku game setup (*.sud)"));
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    dialog->setDefaultSuffix(QStringLiteral("sud"));
    dialog->setAcceptMode(acceptMode);
    dialog->setFileMode(fileMode);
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

MainWindow::MainWindow(QWidget* parent, std::filesystem::path executablePath)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , executable(std::move(executablePath))
    , ground(new BevelPanel(QColor(colours::black), this))
    , header(new BevelPanel(QColor(colours::cream), ground))
    , headerPicture(new Picture(QStringLiteral(":/art/header.png"), Picture::Placement::TopLeft,
                                Picture::Transparency::Opaque, header))
    , title(new MnemonicLabel(ProgramName::text(), header))
    , logo(new Picture(QStringLiteral(":/art/logo.png"), Picture::Placement::Centred,
                       Picture::Transparency::LeaveOutBottomLeftColour, header))
    , boardView(new BoardView(gameBoard, TahomaFont::font(19, true), ground))
    , menu(new QMenu(this))
    , keyFilter(new KeyFilter(this))
    , mover(new WindowMover(this))
    , menuRequests(new ContextMenuOnRelease(this)) {
    setWindowTitle(ProgramName::text());
    setFont(TahomaFont::font(11));
    setFixedSize(ClientSize);
    buildLayout();
    buildMenu();
    for (QWidget* surface : {static_cast<QWidget*>(this), static_cast<QWidget*>(ground),
                             static_cast<QWidget*>(headerPicture), static_cast<QWidget*>(title),
                             static_cast<QWidget*>(logo)}) {
        mover->addDragSurface(surface);
    }
    new ScreenCentring(this);
    // The game in progress is kept on disk as it is played: an end that runs no code of
    // ours (a crash, SIGKILL, a compositor that takes the program down) loses no more than
    // the last moment's moves.
    new QuietBoardWatcher(
        gameBoard, [this] { saveDuringPlay(); }, this);
}

MainWindow::~MainWindow() = default;

std::filesystem::path MainWindow::currentExecutable() {
    // Where the system says so in bytes, they are taken as they are: a folder whose name is
    // not UTF-8 would not survive a QString.
    std::filesystem::path executable = runningExecutable();
    return executable.empty() ? toPath(QCoreApplication::applicationFilePath()) : executable;
}

std::filesystem::path MainWindow::autosavePath() const {
    return autosavePathFor(executable);
}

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
    title->setFont(TahomaFont::font(13, true));
    logo->setObjectName(QStringLiteral("logo"));
    logo->setGeometry(10, 7, 44, 20);
    logo->setAccessibleName(QStringLiteral("Sudoku, in kanji"));
    boardView->setObjectName(QStringLiteral("boardView"));
    boardView->setGeometry(9, 42, BoardView::Extent, BoardView::Extent);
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

    // Queued, so that the menu has closed before a command runs, and an error in a command
    // reaches the application's error report rather than unwinding through the menu.
    const auto command = [this](QAction* action, void (MainWindow::*handler)()) {
        connect(action, &QAction::triggered, this, handler, Qt::QueuedConnection);
    };
    command(loadAction, &MainWindow::chooseAndLoad);
    command(saveAction, &MainWindow::chooseAndSave);
    command(clearAction, &MainWindow::clearPlayersDigits);
    command(aboutAction, &MainWindow::showAbout);
    connect(quitAction, &QAction::triggered, this, &QWidget::close, Qt::QueuedConnection);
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
    keyFilter->install(
        [this](KeyMessage message, std::int32_t keyCode) { return judgeKey(message, keyCode); });
    keyFilter->judgeKeysOf(this);
    const std::filesystem::path autosave = autosavePath();
    if (!autosaveExists(autosave)) {
        showWelcome();
        return;
    }
    try {
        loadGame(autosave);
    } catch (...) {
        // The file holds a game that could not be read now (another program held it, the
        // disk failed): no save may put a board in its place that the player never touched.
        autosaveRecord.couldNotRead(gameBoard.position());
        throw;
    }
    autosaveRecord.holds(gameBoard.position());
}

void MainWindow::showWelcome() {
    QMessageBox box(QMessageBox::NoIcon, ProgramName::text(), displayedWelcomeText(),
                    QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    new ScreenCentring(&box);
    keyFilter->judgeKeysOf(&box);
    box.exec();
    keyFilter->stopJudging(&box);
}

void MainWindow::writeAutosave() {
    const Position position = gameBoard.position();
    if (autosaveRecord.dueAtClose(position)) {
        writeAutosaveOf(position);
    }
}

void MainWindow::saveDuringPlay() {
    const Position position = gameBoard.position();
    if (!autosaveRecord.dueDuringPlay(position)) {
        return;
    }
    try {
        writeAutosaveOf(position);
    } catch (const std::exception&) {
        // Nobody asked for this save: the next change tries again, and the close reports.
    }
}

void MainWindow::writeAutosaveOf(const Position& position) {
    SudFile::write(autosavePath(), position);
    autosaveRecord.holds(position);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Ignored until the autosave is written: when writing fails, the window stays open.
    event->ignore();
    writeAutosave();
    event->accept();
}

KeyFilter::Verdict MainWindow::judgeKey(KeyMessage message, std::int32_t keyCode) {
    const int col = gameBoard.currentCol();
    const int row = gameBoard.currentRow();
    switch (
        decideKey(message, keyCode, gameBoard.isGiven(col, row), gameBoard.isCellEmpty(col, row))) {
    case KeyAction::Pass:
        return KeyFilter::Verdict::Pass;
    case KeyAction::Discard:
        return KeyFilter::Verdict::Veto;
    case KeyAction::EmptyCellThenDiscard:
        gameBoard.setCellText(col, row, {});
        return KeyFilter::Verdict::Veto;
    case KeyAction::DiscardThenEndEditing:
        boardView->setEditorMode(false);
        return KeyFilter::Verdict::Veto;
    }
    return KeyFilter::Verdict::Pass;
}

void MainWindow::loadGame(const std::filesystem::path& fileName) {
    // Read in full before the board is touched: a file that cannot be read leaves the
    // game in progress as it was.
    const Position position = SudFile::read(fileName);
    const BoardAccessible::Replacement replacement(boardView);
    gameBoard.setPosition(position);
    title->setCaption(ProgramName::text() + QStringLiteral(" (") + puzzleName(fileName) +
                      QLatin1Char(')'));
}

void MainWindow::saveGame(const std::filesystem::path& fileName) {
    SudFile::write(fileName, gameBoard.position());
}

std::filesystem::path MainWindow::chooseFile(QFileDialog* dialog) const {
    dialog->setDirectory(QFileInfo(fromPath(executable)).absolutePath());
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) {
        return {};
    }
    return toPath(dialog->selectedFiles().constFirst());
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
    gameBoard.clearPlayersDigits();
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
    menu->popup(globalPosition);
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
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier) {
        popUpMenuAt(mapToGlobal(QPoint(0, 0)));
        return;
    }
    QWidget::keyPressEvent(event);
}

void MainWindow::showEvent(QShowEvent* event) {
    if (!placed) {
        placed = true;
        windowHandle()->installEventFilter(this);
    }
    QWidget::showEvent(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && event->type() == QEvent::Expose &&
        windowHandle()->isExposed()) {
        // By the time the window shows, a window manager has framed and placed it; what Qt
        // last heard of its place may be from before (openbox), and the menu's corner, the
        // dialogs' places and the manager's moves would all start from there.
        windowHandle()->removeEventFilter(this);
        X11Window::syncPosition(*windowHandle());
    }
    return QWidget::eventFilter(watched, event);
}

bool MainWindow::focusNextPrevChild(bool) {
    // Tab has nowhere to go: the board is the window's only control that takes the focus.
    return true;
}

} // namespace velkaro
