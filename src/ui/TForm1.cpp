#include "ui/TForm1.h"

#include "board/Autosave.h"
#include "board/SudFile.h"
#include "input/KeyFilter.h"
#include "ui/BoardAccessible.h"
#include "ui/Canvas.h"
#include "ui/Colors.h"
#include "ui/ContextMenuOnRelease.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/MenuAccessKeys.h"
#include "ui/Panel.h"
#include "ui/ScreenCentring.h"
#include "ui/StringGrid.h"
#include "ui/TForm2.h"
#include "ui/TahomaFont.h"
#include "ui/WelcomeText.h"
#include "ui/WindowMover.h"
#include "ui/X11Window.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QCompleter>
#include <QCoreApplication>
#include <QCursor>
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

TForm1* Form1 = nullptr;

namespace {
constexpr QSize ClientSize(251, 285);
constexpr int GridFontPoints = 14;

QString displayedWelcomeText() {
    // The text keeps its lone carriage returns, as Windows message boxes break lines at
    // them; a Qt label breaks at line feeds.
    return QString::fromLatin1(WelcomeText).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// File names are bytes on POSIX systems and UTF-16 on Windows; Qt knows both.
std::filesystem::path toPath(const QString& fileName) {
#ifdef Q_OS_WIN
    return std::filesystem::path(fileName.toStdWString());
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
} // namespace

TForm1::TForm1(QWidget* parent, std::filesystem::path executablePath)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , executable(std::move(executablePath))
    , Panel2(new Panel(QColor(clBlack), this))
    , Panel1(new Panel(QColor(clCream), Panel2))
    , Image_background(new Image(QStringLiteral(":/art/header.png"), Image::Placement::TopLeft,
                                 Image::Transparency::Opaque, Panel1))
    , Label1(new Label(QStringLiteral("Velkaro"), Panel1))
    , Image_sudlogo(new Image(QStringLiteral(":/art/logo.png"), Image::Placement::Centred,
                              Image::Transparency::LeaveOutBottomLeftColour, Panel1))
    , StringGrid1(new StringGrid(gameBoard, TahomaFont::font(19, true), Panel2))
    , PopupMenu1(new QMenu(this))
    , keyFilter(new KeyFilter(this))
    , mover(new WindowMover(this))
    , menuRequests(new ContextMenuOnRelease(this)) {
    setWindowTitle(QStringLiteral("Velkaro"));
    setFont(TahomaFont::font(11));
    setFixedSize(ClientSize);
    buildLayout();
    buildMenu();
    wireEvents();
}

TForm1::~TForm1() {
    FormDestroy();
    if (Form1 == this) {
        Form1 = nullptr;
    }
}

std::filesystem::path TForm1::currentExecutable() {
    // Where the system says so in bytes, they are taken as they are: a folder whose name is
    // not UTF-8 would not survive a QString.
    std::filesystem::path executable = runningExecutable();
    return executable.empty() ? toPath(QCoreApplication::applicationFilePath()) : executable;
}

std::filesystem::path TForm1::autosavePath() const {
    return autosavePathFor(executable);
}

void TForm1::buildLayout() {
    Panel2->setGeometry(QRect(QPoint(0, 0), ClientSize));
    Panel1->setGeometry(1, 1, 249, 33);
    Image_background->setGeometry(1, 1, 247, 31);
    Label1->setGeometry(64, 9, 177, 16);
    Label1->setFont(TahomaFont::font(13, true));
    Image_sudlogo->setGeometry(10, 7, 44, 20);
    Image_background->setAccessibleName(QStringLiteral("Sunset over a treeline"));
    Image_sudlogo->setAccessibleName(QStringLiteral("Sudoku, in kanji"));
    StringGrid1->setGeometry(9, 42, StringGrid::Extent, StringGrid::Extent);
    StringGrid1->setFontColor(QColor(clMaroon));
}

void TForm1::buildMenu() {
    File1 = PopupMenu1->addMenu(QStringLiteral("&File"));
    Load1 = File1->addAction(QStringLiteral("Load"));
    Save1 = File1->addAction(QStringLiteral("Save"));
    Clear1 = File1->addAction(QStringLiteral("Clear"));
    MenuAccessKeys::assignOnShow(File1);
    Build1 = PopupMenu1->addAction(QStringLiteral("&Build"));
    Generate1 = PopupMenu1->addMenu(QStringLiteral("&Generate"));
    Level1Beginner1 = Generate1->addAction(QStringLiteral("Level &1 - Beginner"));
    Level2Newbie1 = Generate1->addAction(QStringLiteral("Level &2 - Newbie"));
    Level3Normal1 = Generate1->addAction(QStringLiteral("Level &3 - Normal"));
    Level41 = Generate1->addAction(QStringLiteral("Level &4 - Experience"));
    Level5Master1 = Generate1->addAction(QStringLiteral("Level &5 - Master"));
    Solve1 = PopupMenu1->addAction(QStringLiteral("&Solve"));
    Lay1 = PopupMenu1->addAction(QStringLiteral("&About"));
    Quit1 = PopupMenu1->addAction(QStringLiteral("&Quit"));

    // Queued, so that the menu has closed before a command runs, and an error in a command
    // reaches the application's error report rather than unwinding through the menu.
    const auto command = [this](QAction* action, void (TForm1::*handler)()) {
        connect(action, &QAction::triggered, this, handler, Qt::QueuedConnection);
    };
    command(Load1, &TForm1::Load1Click);
    command(Save1, &TForm1::Save1Click);
    command(Clear1, &TForm1::Clear1Click);
    command(Lay1, &TForm1::Lay1Click);
    command(Quit1, &TForm1::Quit1Click);
}

QFileDialog* TForm1::openDialog() {
    if (OpenDialog1 == nullptr) {
        OpenDialog1 = newFileDialog(this, QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
    }
    return OpenDialog1;
}

QFileDialog* TForm1::saveDialog() {
    if (SaveDialog1 == nullptr) {
        SaveDialog1 = newFileDialog(this, QFileDialog::AcceptSave, QFileDialog::AnyFile);
        SaveDialog1->setOption(QFileDialog::DontConfirmOverwrite);
    }
    return SaveDialog1;
}

void TForm1::wireEvents() {
    connect(Panel2, &Control::mouseDown, this, &TForm1::Panel2MouseDown);
    connect(Image_background, &Control::mouseDown, this, &TForm1::Image_backgroundMouseDown);
    connect(Image_sudlogo, &Control::mouseDown, this, &TForm1::Image_sudlogoMouseDown);
    connect(Label1, &Control::mouseDown, this, &TForm1::Label1MouseDown);
    connect(StringGrid1, &Control::mouseDown, this, &TForm1::StringGrid1MouseDown);
    connect(StringGrid1, &StringGrid::selectCell, this, &TForm1::StringGrid1SelectCell);
    connect(StringGrid1, &StringGrid::drawCell, this, &TForm1::StringGrid1DrawCell);
    connect(StringGrid1, &StringGrid::drawOverCells, this, &TForm1::drawBoxSeparators);
}

void TForm1::FormCreate() {
    keyFilter->install([this](KeyMsg& msg) { FilterKeyMessage(msg); });
    keyFilter->judgeKeysOf(this);
    const std::filesystem::path autosave = autosavePath();
    if (!autosaveExists(autosave)) {
        showWelcome();
        return;
    }
    try {
        LoadSaveGame(true, autosave);
    } catch (...) {
        // The file holds a game that could not be read now (another program held it, the
        // disk failed): a close must not put a board in its place that the player never
        // touched.
        boardLeftByFailedRead = gameBoard.position();
        throw;
    }
}

void TForm1::showWelcome() {
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(),
                    displayedWelcomeText(), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    new ScreenCentring(&box);
    keyFilter->judgeKeysOf(&box);
    box.exec();
    keyFilter->stopJudging(&box);
}

void TForm1::FormClose() {
    if (boardLeftByFailedRead) {
        if (gameBoard.position() == *boardLeftByFailedRead) {
            return;
        }
        boardLeftByFailedRead.reset();
    }
    LoadSaveGame(false, autosavePath());
}

void TForm1::FormDestroy() {
    keyFilter->uninstall();
}

void TForm1::closeEvent(QCloseEvent* event) {
    // Ignored until the autosave is written: when writing fails, the window stays open.
    event->ignore();
    FormClose();
    event->accept();
}

void TForm1::FilterKeyMessage(KeyMsg& msg) {
    const int col = gameBoard.curCol();
    const int row = gameBoard.curRow();
    switch (decideKey(msg.message, msg.wParam, gameBoard.isGiven(col, row),
                      gameBoard.isCellEmpty(col, row))) {
    case KeyAction::Pass:
        break;
    case KeyAction::Discard:
        msg.wParam = 0;
        break;
    case KeyAction::EmptyCellThenDiscard:
        gameBoard.setCellText(col, row, {});
        msg.wParam = 0;
        break;
    case KeyAction::DiscardThenEndEditing:
        msg.wParam = 0;
        StringGrid1->setEditorMode(false);
        break;
    }
}

void TForm1::LoadSaveGame(bool load, const std::filesystem::path& fileName) {
    if (!load) {
        SudFile::write(fileName, gameBoard.position());
        return;
    }
    // Read in full before the board is touched: a file that cannot be read leaves the
    // game in progress as it was.
    const Position position = SudFile::read(fileName);
    const BoardAccessible::Replacement replacement(StringGrid1);
    gameBoard.setPosition(position);
    Label1->setCaption(QStringLiteral("Velkaro (") + puzzleName(fileName) + QLatin1Char(')'));
}

void TForm1::ClearBoard(bool all) {
    gameBoard.ClearBoard(all);
}

std::filesystem::path TForm1::chooseFile(QFileDialog* dialog) const {
    dialog->setDirectory(QFileInfo(fromPath(executable)).absolutePath());
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) {
        return {};
    }
    return toPath(dialog->selectedFiles().constFirst());
}

void TForm1::Load1Click() {
    const std::filesystem::path fileName = chooseFile(openDialog());
    if (!fileName.empty()) {
        LoadSaveGame(true, fileName);
    }
}

void TForm1::Save1Click() {
    const std::filesystem::path fileName = chooseFile(saveDialog());
    if (!fileName.empty()) {
        LoadSaveGame(false, fileName);
    }
}

void TForm1::Clear1Click() {
    ClearBoard(false);
}

void TForm1::Lay1Click() {
    // Nobody sees the About box before this: building it at start would load two font
    // sizes and lay out its captions before the first frame. Once built, the same box is
    // shown every time, so that it opens where it was left.
    if (Form2 == nullptr) {
        Form2 = new TForm2(this);
    }
    keyFilter->judgeKeysOf(Form2);
    Form2->ShowModal();
}

void TForm1::Quit1Click() {
    close();
}

void TForm1::StringGrid1SelectCell(int col, int row, bool&) {
    gameBoard.selectCell(col, row);
}

void TForm1::StringGrid1MouseDown() {
    if (gameBoard.isGiven(gameBoard.curCol(), gameBoard.curRow())) {
        StringGrid1->setEditorMode(false);
    }
}

void TForm1::StringGrid1DrawCell(int col, int row, const QRect& rect, Canvas& canvas) {
    const QRect textRect = rect.adjusted(8, 1, 0, 0);
    canvas.setBrushColor(QColor(clCream));
    const bool given = gameBoard.isGiven(col, row);
    canvas.setFontColor(QColor(given ? clBlack : clMaroon));
    canvas.setFontBold(given);
    canvas.setFontFace(StringGrid1->font().family());
    canvas.setFontSizeInPoints(GridFontPoints);
    canvas.fillRect(rect);
    const std::string& text = gameBoard.cellText(col, row);
    canvas.drawSingleLineText(textRect, QString::fromUtf8(text.data(), qsizetype(text.size())));
    drawBoxSeparators(canvas);
}

// The separators run over the whole board. They are drawn after every cell and once more
// over the focus rectangle, so that they stay on top whichever cells are repainted.
void TForm1::drawBoxSeparators(Canvas& canvas) const {
    canvas.setPen(3, QColor(clGray));
    const double width = StringGrid1->width();
    const double height = StringGrid1->height();
    const int x1 = int(std::lround(width / 3)) - 1;
    const int x2 = int(std::lround(width / 3 * 2)) - 1;
    const int y1 = int(std::lround(height / 3)) - 1;
    const int y2 = int(std::lround(height / 3 * 2)) - 1;
    canvas.moveTo(x1, 0);
    canvas.lineTo(x1, int(height));
    canvas.moveTo(x2, 0);
    canvas.lineTo(x2, int(height));
    canvas.moveTo(0, y1);
    canvas.lineTo(int(width), y1);
    canvas.moveTo(0, y2);
    canvas.lineTo(int(width), y2);
}

void TForm1::FormMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, QPoint) {
    mover->startMove(button);
}
void TForm1::Panel2MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, QPoint) {
    mover->startMove(button);
}
void TForm1::Image_backgroundMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, QPoint) {
    mover->startMove(button);
}
void TForm1::Image_sudlogoMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, QPoint) {
    mover->startMove(button);
}
void TForm1::Label1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, QPoint) {
    mover->startMove(button);
}

void TForm1::mousePressEvent(QMouseEvent* event) {
    FormMouseDown(event->button(), event->modifiers(), event->position().toPoint());
}

void TForm1::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

void TForm1::popUpMenuAt(QPoint globalPosition) {
    PopupMenu1->popup(globalPosition);
}

void TForm1::contextMenuEvent(QContextMenuEvent* event) {
    // A request from the keyboard has no position: the menu opens at the window's corner.
    const bool fromMouse = event->reason() == QContextMenuEvent::Mouse;
    popUpMenuAt(fromMouse ? event->globalPos() : mapToGlobal(QPoint(0, 0)));
}

void TForm1::keyPressEvent(QKeyEvent* event) {
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_F4 && modifiers == Qt::AltModifier) {
        // Without a window manager nobody else closes the window on Alt+F4.
        close();
        return;
    }
    if (event->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier) {
        popUpMenuAt(mapToGlobal(QPoint(0, 0)));
        return;
    }
    QWidget::keyPressEvent(event);
}

void TForm1::showEvent(QShowEvent* event) {
    if (!placed) {
        placed = true;
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        move(screen.x() + (screen.width() - width()) / 2,
             screen.y() + (screen.height() - height()) / 2);
        windowHandle()->installEventFilter(this);
    }
    QWidget::showEvent(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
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

bool TForm1::focusNextPrevChild(bool) {
    // Tab has nowhere to go: the board is the window's only control that takes the focus.
    return true;
}

} // namespace velkaro
