// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "app/TerminationWatcher.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <cstdlib>

#ifdef Q_OS_UNIX
#include <array>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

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

#ifdef Q_OS_UNIX
namespace {
// A signal handler can only reach the program through a global; it writes one byte to
// this socket, and the GUI thread reads it.
int signalSockets[2] = {-1, -1};

constexpr std::array<int, 3> TerminationSignals{SIGTERM, SIGHUP, SIGINT};

extern "C" void onTerminationSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalSockets[0], &byte, 1);
}

bool openSignalSockets() {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalSockets) != 0) {
        return false;
    }
    for (const int socket : signalSockets) {
        ::fcntl(socket, F_SETFD, FD_CLOEXEC);
    }
    return true;
}
} // namespace
#endif

TerminationWatcher::TerminationWatcher(std::function<void()> onTerminate, QObject* parent)
    : QObject(parent)
    , onTerminate(std::move(onTerminate)) {
#ifdef Q_OS_UNIX
    if (openSignalSockets()) {
        notifier = new QSocketNotifier(signalSockets[1], QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, &TerminationWatcher::signalArrived);
        struct sigaction action {};
        action.sa_handler = onTerminationSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (const int signal : TerminationSignals) {
            ::sigaction(signal, &action, nullptr);
        }
    }
#endif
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
#ifdef Q_OS_UNIX
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    for (const int signal : TerminationSignals) {
        ::sigaction(signal, &action, nullptr);
    }
    for (int& socket : signalSockets) {
        if (socket >= 0) {
            ::close(socket);
            socket = -1;
        }
    }
#endif
}

void TerminationWatcher::signalArrived() {
#ifdef Q_OS_UNIX
    char byte = 0;
    [[maybe_unused]] const ssize_t read = ::read(signalSockets[1], &byte, 1);
#endif
    onTerminate();
    // Not quit(): that closes the main window, whose close saves a second time and, when
    // the save fails, shows the error report and keeps the window open, so that the
    // program would not end although it was told to.
    QCoreApplication::exit(0);
}

} // namespace velkaro
