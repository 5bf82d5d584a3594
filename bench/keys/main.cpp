// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
// Key presses and releases on the real main window, on Qt's offscreen platform: each event
// passes the application's key filter, reaches the board grid and its in-place editor, and
// the cells it changes are repainted before the next one. Reports the CPU time per event, in
// blocks, so that a cost that grows with the number of events shows.
//
// Usage: velkaro-keys-bench [--events N] [--blocks B]
// Prints one line per block and a summary line.

#include "KeyCycle.h"
#include "PaintCounter.h"
#include "app/Application.h"
#include "game/Game.h"
#include "ui/ErrorReport.h"
#include "ui/MainWindow.h"
#include "widgets/BoardView.h"

#include <QPaintEvent>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

using namespace velkaro;

namespace {

// A game folder: the program's path and an autosave beside it, so that the start-up load
// runs and no welcome box waits for a player.
class GameFolder {
public:
    GameFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "velkaro-keys-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::exit(2);
        }
        root = pattern;
        std::ofstream autosave(root / "autosave.sud", std::ios::binary);
        autosave << "Velkaro Savegame - (bench)\r\n"
                 << "00*7000*9*2" << std::string(72, '0') << "\r\n";
    }
    ~GameFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    GameFolder(const GameFolder&) = delete;
    GameFolder& operator=(const GameFolder&) = delete;

    std::filesystem::path executable() const { return root / "velkaro"; }

private:
    std::filesystem::path root;
};

// Counts the board's cells that its repaints cover.
class CellCounter : public QObject {
public:
    long count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            const QRegion& region = static_cast<QPaintEvent*>(event)->region();
            const auto& view = *static_cast<BoardView*>(watched);
            for (int row = 0; row < BoardSize; ++row) {
                for (int col = 0; col < BoardSize; ++col) {
                    count += region.intersects(view.cellRect({row, col})) ? 1 : 0;
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const KeyCycle::Options options = KeyCycle::parse(argc, argv);
    Application app(argc, argv);
    const GameFolder folder;

    Game gameInProgress(folder.executable().parent_path());
    MainWindow mainWindow(gameInProgress);
    ErrorReport::guard([&mainWindow] { mainWindow.restoreOrWelcome(); });
    mainWindow.show();
    mainWindow.activateWindow();
    if (!QTest::qWaitForWindowExposed(&mainWindow)) {
        std::fprintf(stderr, "velkaro-keys-bench: the main window was not exposed\n");
        return 2;
    }
    auto* const boardView = mainWindow.findChild<BoardView*>(QStringLiteral("boardView"));
    boardView->setFocus();
    QCoreApplication::processEvents();

    PaintCounter counter;
    boardView->installEventFilter(&counter);
    CellCounter cells;
    boardView->installEventFilter(&cells);
    KeyCycle cycle(mainWindow.windowHandle(), [&counter] { return counter.paints; });
    cycle.next();
    const bool typed = mainWindow.board().cellText({0, 0}) == "5";
    cycle.warmUp();

    const long paintsBefore = counter.paints;
    const long cellsBefore = cells.count;
    const KeyCycle::Summary summary = cycle.run(options);
    std::printf("summary events=%ld cpu_us_per_event=%.2f wall_us_per_event=%.2f grid_paints=%ld "
                "cells_drawn=%ld growth=%.3f\n",
                summary.events, summary.cpuPerEvent, summary.wallPerEvent, summary.paints,
                cells.count - cellsBefore, summary.growth);
    // The script empties every cell it fills; anything else means the keys no longer do
    // what a player's keys do, and the figures would measure something else.
    const bool played = typed && counter.paints > paintsBefore &&
                        mainWindow.board().cellText({0, 0}).empty() &&
                        mainWindow.board().cellText({0, 1}).empty();
    if (!played) {
        std::fprintf(stderr, "velkaro-keys-bench: the keys did not fill and empty the cells\n");
    }
    return played ? 0 : 1;
}
