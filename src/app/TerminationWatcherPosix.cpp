// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "app/TerminationWatcher.h"

#include <QSocketNotifier>
#include <array>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace velkaro {

namespace {
// A signal handler can only reach the program through a global; it writes one byte to
// this socket, and the GUI thread reads it.
int signalSockets[2] = {-1, -1};

constexpr std::array<int, 3> TerminationSignals{SIGTERM, SIGHUP, SIGINT};

// Runs in signal context, where write() is among the few calls allowed; the real work waits for
// the notifier.
extern "C" void onTerminationSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalSockets[0], &byte, 1);
}

// Index 0 is the handler's end and index 1 the reader's. On failure both stay -1 and
// watchSignals() installs no handler.
bool openSignalSockets() {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalSockets) != 0) {
        return false;
    }
    // Close-on-exec keeps programs started from here from inheriting the sockets.
    for (const int socket : signalSockets) {
        ::fcntl(socket, F_SETFD, FD_CLOEXEC);
    }
    return true;
}
} // namespace

void TerminationWatcher::watchSignals() {
    if (!openSignalSockets()) {
        return;
    }
    auto* const notifier = new QSocketNotifier(signalSockets[1], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] {
        char byte = 0;
        // Takes one byte per activation; left unread, it would make the notifier fire again and
        // again.
        [[maybe_unused]] const ssize_t read = ::read(signalSockets[1], &byte, 1);
        terminated();
    });
    // Handlers go in last, once the sockets and their reader exist.
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : TerminationSignals) {
        ::sigaction(signal, &action, nullptr);
    }
}

void TerminationWatcher::stopWatchingSignals() {
    // Default actions come back before the sockets close, so no later signal makes the handler
    // write to a closed descriptor.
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
}

} // namespace velkaro
