// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "app/TerminationWatcher.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <cstdlib>

namespace velkaro {

namespace {
// A handler that exit() runs can only reach the program through a global: the watcher
// that is alive, if any.
const std::function<void()>* onTerminateAtExit = nullptr;

extern "C" void terminateAtExit() {
    if (onTerminateAtExit != nullptr) {
        (*onTerminateAtExit)();
    }
}

void watchExit(const std::function<void()>* onTerminate) {
    static const bool registered = std::atexit(terminateAtExit) == 0;
    if (registered) {
        onTerminateAtExit = onTerminate;
    }
}
} // namespace

TerminationWatcher::TerminationWatcher(std::function<void()> onTerminate, QObject* parent)
    : QObject(parent)
    , onTerminate(std::move(onTerminate)) {
    watchSignals();
    // Where the desktop session ends (and on Windows, where there are no such signals),
    // the session manager asks the program to save.
    connect(qApp, &QGuiApplication::commitDataRequest, this,
            [this](QSessionManager&) { this->onTerminate(); });
    // Qt ends the program with exit() from inside the event loop when the display goes
    // away (the X server ended, the Wayland compositor gone): the windows are still in
    // memory then, and so is the position.
    watchExit(&this->onTerminate);
}

TerminationWatcher::~TerminationWatcher() {
    watchExit(nullptr);
    stopWatchingSignals();
}

void TerminationWatcher::terminated() {
    onTerminate();
    // Not quit(): that closes the main window, whose close saves a second time and, when
    // the save fails, shows the error report and keeps the window open, so that the
    // program would not end although it was told to.
    QCoreApplication::exit(0);
}

} // namespace velkaro
