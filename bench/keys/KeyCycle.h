// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

// The key benchmark's cycle, shared by the game and its floor: presses and releases sent to
// a window, each followed by whatever repaint it caused, timed in blocks so that a cost that
// grows with the number of events shows.

#include <QCoreApplication>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

class KeyCycle {
public:
    struct Options {
        long events = 100000;
        int blocks = 10;
    };

    struct Summary {
        long events = 0;
        double cpuPerEvent = 0;
        double wallPerEvent = 0;
        long paints = 0;
        double growth = 0;
    };

    // What a player does on the first two cells: types a digit, empties the cell again with
    // one of the deletion keys, moves on. Every key is pressed and released.
    static constexpr std::array<Qt::Key, 6> Script{Qt::Key_5, Qt::Key_Delete,    Qt::Key_Right,
                                                   Qt::Key_3, Qt::Key_Backspace, Qt::Key_Left};

    static Options parse(int argc, char** argv) {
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

    // Paints counts the repaints of the widget under test so far.
    KeyCycle(QWindow* window, std::function<long()> paints)
        : window(window)
        , paints(std::move(paints)) {}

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

    // The first keys fill the glyph caches and build the editor's inner state.
    void warmUp() {
        while (step < long(2 * Script.size() * 10)) {
            next();
        }
    }

    // Prints one line per block.
    Summary run(const Options& options) {
        const long perBlock = std::max(1L, options.events / options.blocks);
        std::vector<double> cpuPerEvent;
        Summary summary;
        const long paintsBefore = paints();
        const double cpuStart = cpuMicros();
        const double wallStart = wallMicros();
        for (int block = 0; block < options.blocks; ++block) {
            const long paintsThen = paints();
            const double cpu = cpuMicros();
            const double wall = wallMicros();
            for (long i = 0; i < perBlock; ++i) {
                next();
            }
            summary.events += perBlock;
            cpuPerEvent.push_back((cpuMicros() - cpu) / double(perBlock));
            std::printf("block=%d events=%ld cpu_us_per_event=%.2f wall_us_per_event=%.2f "
                        "paints=%ld\n",
                        block + 1, summary.events, cpuPerEvent.back(),
                        (wallMicros() - wall) / double(perBlock), paints() - paintsThen);
        }
        summary.cpuPerEvent = (cpuMicros() - cpuStart) / double(summary.events);
        summary.wallPerEvent = (wallMicros() - wallStart) / double(summary.events);
        summary.paints = paints() - paintsBefore;
        const std::size_t edge = std::max<std::size_t>(1, cpuPerEvent.size() / 5);
        double first = 0;
        double last = 0;
        for (std::size_t i = 0; i < edge; ++i) {
            first += cpuPerEvent[i];
            last += cpuPerEvent[cpuPerEvent.size() - 1 - i];
        }
        summary.growth = last / first;
        return summary;
    }

private:
    static double cpuMicros() {
        timespec now{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
    }

    static double wallMicros() {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
    }

    QWindow* window;
    std::function<long()> paints;
    long step = 0;
};
