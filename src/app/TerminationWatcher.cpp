#include "app/TerminationWatcher.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <array>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace velkaro {

namespace {
// A signal handler can only reach the program through a global; it writes one byte to
// this socket, and the GUI thread reads it.
int signalSockets[2] = {-1, -1};

constexpr std::array<int, 3> TerminationSignals{SIGTERM, SIGHUP, SIGINT};

extern "C" void onTerminationSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalSockets[0], &byte, 1);
}
} // namespace

TerminationWatcher::TerminationWatcher(std::function<void()> onTerminate, QObject* parent)
    : QObject(parent)
    , onTerminate(std::move(onTerminate)) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalSockets) == 0) {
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
    connect(qApp, &QGuiApplication::commitDataRequest, this,
            [this](QSessionManager&) { this->onTerminate(); });
}

TerminationWatcher::~TerminationWatcher() {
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

void TerminationWatcher::signalArrived() {
    char byte = 0;
    [[maybe_unused]] const ssize_t read = ::read(signalSockets[1], &byte, 1);
    onTerminate();
    // Not quit(): that closes the main window, whose close saves a second time and, when
    // the save fails, shows the error report and keeps the window open, so that the
    // program would not end although it was told to.
    QCoreApplication::exit(0);
}

} // namespace velkaro
