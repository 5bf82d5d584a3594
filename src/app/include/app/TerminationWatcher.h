// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <functional>

namespace velkaro {

// Turns SIGTERM, SIGHUP and SIGINT, and the session manager's request to save, into a call
// on the GUI thread, so that the position can be saved before the program ends. An exit()
// while the watcher lives (Qt's own when the display connection breaks) makes the same
// call from within exit(), where only code that needs no display may run.
class TerminationWatcher : public QObject {
    Q_OBJECT

public:
    explicit TerminationWatcher(std::function<void()> onTerminate, QObject* parent = nullptr);
    ~TerminationWatcher() override;

private:
    // The system's termination signals, where it has them: each one ends the program
    // through terminated() (TerminationWatcherPosix.cpp, TerminationWatcherWindows.cpp).
    void watchSignals();
    void stopWatchingSignals();
    void terminated();

    std::function<void()> onTerminate;
};

} // namespace velkaro
