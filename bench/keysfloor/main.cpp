// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
// The floor of the key benchmark: the same cycle of key events sent to a bare QLineEdit in a
// frameless window on Qt's offscreen platform, with nothing of the game in the way. It is
// what Qt itself costs to take a key into a line editor and repaint it.
//
// Usage: velkaro-keys-floor [--events N] [--blocks B]
// Prints one line per block and a summary line, as velkaro-keys-bench does.

#include "../keys/KeyCycle.h"
#include "../keys/PaintCounter.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const KeyCycle::Options options = KeyCycle::parse(argc, argv);
    QApplication app(argc, argv);

    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.setFixedSize(251, 285);
    auto* editor = new QLineEdit(&window);
    editor->setGeometry(9, 42, 235, 25);
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "velkaro-keys-floor: the window was not exposed\n");
        return 2;
    }
    editor->setFocus();
    QCoreApplication::processEvents();

    PaintCounter counter;
    editor->installEventFilter(&counter);
    KeyCycle cycle(window.windowHandle(), [&counter] { return counter.paints; });
    cycle.warmUp();
    const KeyCycle::Summary summary = cycle.run(options);
    std::printf("summary events=%ld cpu_us_per_event=%.2f wall_us_per_event=%.2f paints=%ld "
                "growth=%.3f\n",
                summary.events, summary.cpuPerEvent, summary.wallPerEvent, summary.paints,
                summary.growth);
    // The cycle types a 5 and a 3 and takes the 3 away again; the line settles on one digit.
    const bool played = counter.paints > 0 && editor->text() == QLatin1String("5");
    if (!played) {
        std::fprintf(stderr, "velkaro-keys-floor: the keys did not reach the line editor\n");
    }
    return played ? 0 : 1;
}
