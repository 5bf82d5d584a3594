// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
// What a player waits for after the first frame, each the first of its kind in a fresh
// process: the first key typed on the board, the first popup menu, the first About box and
// the first Load and Save dialogs; and, to compare the dialogs with, a bare QFileDialog
// shown in the text floor. Meant for a real X server: a window counts as shown once it is
// exposed and its first paint has been handled.
//
// Usage: velkaro-first-use-bench key|menu|about|load|save|floor-dialog
// (key reports the first key, an arrow, and the first digit after it.)
// Run it in a folder that holds an autosave: the game's windows take the working folder as
// the executable's, so the dialogs list what the game's would. Prints one line:
// what=... us=...

#include "../textfloor/TextFloorWindow.h"
#include "app/Application.h"
#include "game/Game.h"
#include "ui/ErrorReport.h"
#include "ui/MainWindow.h"
#include "widgets/BoardView.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

using namespace velkaro;

namespace {

QWidget* topLevelOf(const QWindow* window) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->windowHandle() == window) {
            return widget;
        }
    }
    return nullptr;
}

// Calls back, from whatever loop is running, on the loop's next turn after the first top-level
// window that the test accepts has been exposed: by then the expose has painted it.
class ShownWatcher : public QObject {
public:
    using Accepts = std::function<bool(const QWidget*)>;
    using Shown = std::function<void(QWidget*)>;

    ShownWatcher(Accepts accepts, Shown shown)
        : accepts(std::move(accepts))
        , shown(std::move(shown)) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (noticed || event->type() != QEvent::Expose) {
            return false;
        }
        const auto* window = qobject_cast<QWindow*>(watched);
        QWidget* widget = window != nullptr && window->isExposed() ? topLevelOf(window) : nullptr;
        if (widget != nullptr && accepts(widget)) {
            noticed = true;
            QMetaObject::invokeMethod(
                this, [this, widget] { shown(widget); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    Accepts accepts;
    Shown shown;
    bool noticed = false;
};

// Calls back on the loop's next turn after the widget's first paint from now on.
class PaintWatcher : public QObject {
public:
    PaintWatcher(QWidget* widget, std::function<void()> painted)
        : painted(std::move(painted)) {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (!noticed && event->type() == QEvent::Paint) {
            noticed = true;
            QMetaObject::invokeMethod(this, painted, Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<void()> painted;
    bool noticed = false;
};

bool isFileDialog(const QWidget* widget) {
    return qobject_cast<const QFileDialog*>(widget) != nullptr;
}

// Lets the start-up settle, as it has by a player's first command.
void settle() {
    QElapsedTimer idle;
    idle.start();
    while (idle.elapsed() < 300) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QTest::qSleep(5);
    }
}

class Stopwatch {
public:
    void start() { timer.start(); }
    void report(const char* what) {
        std::printf("what=%s us=%lld\n", what, static_cast<long long>(timer.nsecsElapsed() / 1000));
        std::fflush(stdout);
    }

private:
    QElapsedTimer timer;
};

int floorDialog(int argc, char** argv) {
    QApplication app(argc, argv);
    TextFloorWindow window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        return 2;
    }
    settle();
    Stopwatch stopwatch;
    const ShownWatcher watcher(isFileDialog, [&stopwatch](QWidget* dialog) {
        stopwatch.report("floor-dialog");
        static_cast<QDialog*>(dialog)->reject();
    });
    stopwatch.start();
    QFileDialog dialog(&window);
    dialog.exec();
    return 0;
}

int game(int argc, char** argv, const std::string& what) {
    Application app(argc, argv);
    // As start-up creates the windows, with the working folder for the executable's.
    Game gameInProgress(std::filesystem::current_path());
    MainWindow mainWindow(gameInProgress);
    ErrorReport::guard([&mainWindow] { mainWindow.restoreOrWelcome(); });
    mainWindow.show();
    mainWindow.activateWindow();
    if (!QTest::qWaitForWindowActive(&mainWindow)) {
        std::fprintf(stderr, "velkaro-first-use-bench: the main window did not become active\n");
        return 2;
    }
    mainWindow.findChild<BoardView*>(QStringLiteral("boardView"))->setFocus();
    settle();

    Stopwatch stopwatch;
    std::unique_ptr<QObject> watcher;
    const auto finished = [&stopwatch, &what] {
        stopwatch.report(what.c_str());
        QCoreApplication::quit();
    };
    if (what == "key") {
        // The first key of the game, an arrow that moves the current cell, then the first
        // digit, typed into the first empty cell below.
        QWindow* const window = mainWindow.windowHandle();
        const auto timedKey = [window, &stopwatch, &mainWindow](Qt::Key key, const char* name) {
            // Sending a key may run the loop itself, so the paint can come before the wait.
            bool done = false;
            QEventLoop painted;
            const PaintWatcher watcher(
                mainWindow.findChild<BoardView*>(QStringLiteral("boardView")), [&] {
                    stopwatch.report(name);
                    done = true;
                    painted.quit();
                });
            QTimer::singleShot(5000, &painted, [&painted] { painted.exit(1); });
            stopwatch.start();
            QTest::keyClick(window, key);
            return done || painted.exec() == 0;
        };
        if (!timedKey(Qt::Key_Down, "key")) {
            return 1;
        }
        const Board& board = mainWindow.board();
        while (board.currentCell().row < 8 &&
               !(board.isCellEmpty({board.currentCell().row, board.currentCell().col}) &&
                 !board.isGiven({board.currentCell().row, board.currentCell().col}))) {
            QTest::keyClick(window, Qt::Key_Down);
            QCoreApplication::processEvents();
        }
        settle();
        const bool typed = timedKey(Qt::Key_5, "digit");
        return typed && board.cellText({board.currentCell().row, board.currentCell().col}) == "5"
                   ? 0
                   : 1;
    } else if (what == "menu") {
        watcher = std::make_unique<ShownWatcher>(
            [](const QWidget* widget) { return qobject_cast<const QMenu*>(widget) != nullptr; },
            [&finished](QWidget* menu) {
                finished();
                menu->hide();
            });
        // The first right click builds the menu too.
        stopwatch.start();
        mainWindow.popupMenu()->popup(mainWindow.mapToGlobal(QPoint(120, 140)));
    } else {
        const char* const name = what == "about"  ? "aboutAction"
                                 : what == "load" ? "loadAction"
                                                  : "saveAction";
        // A command is chosen from the menu: the menu has opened (and been built, and laid
        // out in the desktop's font) before the choice, whose time is measured alone.
        QMenu* const menu = mainWindow.popupMenu();
        menu->popup(mainWindow.mapToGlobal(QPoint(120, 140)));
        if (!QTest::qWaitForWindowExposed(menu)) {
            std::fprintf(stderr, "velkaro-first-use-bench: the menu did not show\n");
            return 2;
        }
        menu->hide();
        settle();
        QAction* const command = mainWindow.findChild<QAction*>(QLatin1String(name));
        watcher = std::make_unique<ShownWatcher>(
            [](const QWidget* widget) { return qobject_cast<const QDialog*>(widget) != nullptr; },
            [&finished](QWidget* dialog) {
                finished();
                static_cast<QDialog*>(dialog)->reject();
            });
        stopwatch.start();
        command->trigger();
    }
    // Whatever fails to show ends the run rather than hanging it.
    QTimer::singleShot(20000, [] { QCoreApplication::exit(3); });
    return QApplication::exec();
}

} // namespace

int main(int argc, char** argv) {
    const std::string what = argc > 1 ? argv[1] : "";
    if (what == "floor-dialog") {
        return floorDialog(argc, argv);
    }
    if (what == "key" || what == "menu" || what == "about" || what == "load" || what == "save") {
        return game(argc, argv, what);
    }
    std::fprintf(stderr, "usage: velkaro-first-use-bench key|menu|about|load|save|floor-dialog\n");
    return 2;
}
