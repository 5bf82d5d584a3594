// Key presses and releases on the real main window, on Qt's offscreen platform: each event
// passes the application's key filter, reaches the board grid and its in-place editor, and
// the cells it changes are repainted before the next one. Reports the CPU time per event, in
// blocks, so that a cost that grows with the number of events shows.
//
// Usage: velkaro-keys-bench [--events N] [--blocks B]
// Prints one line per block and a summary line.

#include "app/Application.h"
#include "ui/BoardView.h"
#include "ui/MainWindow.h"

#include <QEvent>
#include <QPaintEvent>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace velkaro;

namespace {

struct Options {
    long events = 100000;
    int blocks = 10;
};

Options parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--events") {
            options.events = std::max(1L, std::atol(argv[i + 1]));
        } else if (flag == "--blocks") {
            options.blocks = std::max(1, std::atoi(argv[i + 1]));
        }
    }
    return options;
}

double cpuMicros() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

double wallMicros() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

// Counts the board's paint events, to show that the repaints did happen, and the cells
// each one covers.
class PaintCounter : public QObject {
public:
    long paints = 0;
    long cells = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
            const QRegion& region = static_cast<QPaintEvent*>(event)->region();
            const auto& view = *static_cast<BoardView*>(watched);
            for (int row = 0; row < BoardView::Count; ++row) {
                for (int col = 0; col < BoardView::Count; ++col) {
                    cells += region.intersects(view.cellRect(col, row)) ? 1 : 0;
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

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

// What a player does on the first two cells: types a digit, empties the cell again with one
// of the deletion keys, moves on. Every key is pressed and released.
constexpr std::array<Qt::Key, 6> Script{Qt::Key_5, Qt::Key_Delete,    Qt::Key_Right,
                                        Qt::Key_3, Qt::Key_Backspace, Qt::Key_Left};

class Player {
public:
    explicit Player(QWindow* window)
        : window(window) {}

    // One event: the next press or release of the script, then whatever repaint it caused.
    void next() {
        const Qt::Key key = Script[(step / 2) % Script.size()];
        if (step % 2 == 0) {
            QTest::keyPress(window, key);
        } else {
            QTest::keyRelease(window, key);
        }
        ++step;
        QCoreApplication::processEvents();
    }

private:
    QWindow* window;
    long step = 0;
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const Options options = parse(argc, argv);
    Application app(argc, argv);
    const GameFolder folder;

    std::unique_ptr<MainWindow> window;
    app.startGame(window, folder.executable());
    MainWindow& form = *window;
    form.show();
    form.activateWindow();
    if (!QTest::qWaitForWindowExposed(&form)) {
        std::fprintf(stderr, "velkaro-keys-bench: the main window was not exposed\n");
        return 2;
    }
    auto* const boardView = form.findChild<BoardView*>(QStringLiteral("boardView"));
    boardView->setFocus();
    QCoreApplication::processEvents();

    PaintCounter counter;
    boardView->installEventFilter(&counter);
    Player player(form.windowHandle());
    // Warm-up: the first keys fill the glyph caches and build the editor's inner state.
    player.next();
    const bool typed = form.board().cellText(0, 0) == "5";
    for (std::size_t i = 1; i < 2 * Script.size() * 10; ++i) {
        player.next();
    }

    const long perBlock = std::max(1L, options.events / options.blocks);
    std::vector<double> cpuPerEvent;
    long done = 0;
    const long paintsBefore = counter.paints;
    const long cellsBefore = counter.cells;
    const double cpuStart = cpuMicros();
    const double wallStart = wallMicros();
    for (int block = 0; block < options.blocks; ++block) {
        const long paints = counter.paints;
        const double cpu = cpuMicros();
        const double wall = wallMicros();
        for (long i = 0; i < perBlock; ++i) {
            player.next();
        }
        done += perBlock;
        cpuPerEvent.push_back((cpuMicros() - cpu) / double(perBlock));
        std::printf("block=%d events=%ld cpu_us_per_event=%.2f wall_us_per_event=%.2f "
                    "grid_paints=%ld\n",
                    block + 1, done, cpuPerEvent.back(), (wallMicros() - wall) / double(perBlock),
                    counter.paints - paints);
    }
    const double cpuTotal = cpuMicros() - cpuStart;
    const double wallTotal = wallMicros() - wallStart;
    const std::size_t edge = std::max<std::size_t>(1, cpuPerEvent.size() / 5);
    double first = 0;
    double last = 0;
    for (std::size_t i = 0; i < edge; ++i) {
        first += cpuPerEvent[i];
        last += cpuPerEvent[cpuPerEvent.size() - 1 - i];
    }
    std::printf("summary events=%ld cpu_us_per_event=%.2f wall_us_per_event=%.2f grid_paints=%ld "
                "cells_drawn=%ld growth=%.3f\n",
                done, cpuTotal / double(done), wallTotal / double(done),
                counter.paints - paintsBefore, counter.cells - cellsBefore, last / first);
    // The script empties every cell it fills; anything else means the keys no longer do
    // what a player's keys do, and the figures would measure something else.
    const bool played = typed && counter.paints > paintsBefore &&
                        form.board().cellText(0, 0).empty() && form.board().cellText(1, 0).empty();
    if (!played) {
        std::fprintf(stderr, "velkaro-keys-bench: the keys did not fill and empty the cells\n");
    }
    return played ? 0 : 1;
}
