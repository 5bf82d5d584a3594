// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
// The POSIX side of RunningGame: a Unix-domain socket in the player's runtime folder, which
// only the player may enter, watched by the event loop.
#include "app/RunningGame.h"
#include "files/FileDescriptor.h"

#include <QByteArray>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <functional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace velkaro {

namespace {

const QByteArray Request = QByteArrayLiteral("front\n");
const QByteArray Reply = QByteArrayLiteral("ok\n");

// More later starts than this at once wait in the queue, so that a flood of them cannot
// take the descriptors the game needs for its saves.
constexpr int MostClients = 16;
// After an error of accept() (out of descriptors, say) the queue is tried again this much
// later, neither spinning nor giving up.
constexpr std::chrono::milliseconds RetryTime{100};

std::optional<sockaddr_un> addressOf(const QString& path) {
    const QByteArray bytes = QFile::encodeName(path);
    sockaddr_un address{};
    if (bytes.isEmpty() || static_cast<std::size_t>(bytes.size()) >= sizeof address.sun_path) {
        return std::nullopt;
    }
    address.sun_family = AF_UNIX;
    std::copy(bytes.begin(), bytes.end(), address.sun_path);
    return address;
}

int milliseconds(std::chrono::steady_clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

} // namespace

// The game's end of the channel. It keeps serving whatever goes wrong with one later start.
class RunningGame::Listener : public QObject {
public:
    Listener(const QString& path, std::function<void()> frontRequested)
        : path(QFile::encodeName(path))
        , frontRequested(std::move(frontRequested)) {
        const auto address = addressOf(path);
        FileDescriptor opened(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
        if (!address || !opened.isOpen()) {
            return;
        }
        // Holding the folder, this game is the only one of the player's that may use the
        // name: a socket left there is a killed game's.
        ::unlink(this->path.constData());
        if (::bind(opened.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address) !=
                0 ||
            ::listen(opened.get(), SOMAXCONN) != 0) {
            return;
        }
        server = std::move(opened);
        waiting = new QSocketNotifier(server.get(), QSocketNotifier::Read, this);
        connect(waiting, &QSocketNotifier::activated, this, &Listener::acceptWaiting);
        retry.setSingleShot(true);
        retry.setInterval(RetryTime);
        connect(&retry, &QTimer::timeout, this, [this] { waiting->setEnabled(true); });
    }

    ~Listener() override {
        if (server.isOpen()) {
            ::unlink(path.constData());
        }
    }

    bool isListening() const { return server.isOpen(); }

private:
    // A later start, heard until it asks, goes, says too much or keeps silent too long.
    struct Client : QObject {
        Client(FileDescriptor socket, QObject* parent)
            : QObject(parent)
            , socket(std::move(socket))
            , readable(this->socket.get(), QSocketNotifier::Read) {}
        FileDescriptor socket;
        QSocketNotifier readable;
        QTimer patience;
        QByteArray said;
    };

    void acceptWaiting() {
        while (clients < MostClients) {
            const int accepted =
                ::accept4(server.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (accepted >= 0) {
                serve(FileDescriptor(accepted));
            } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
                return;
            } else if (errno != EINTR && errno != ECONNABORTED) {
                // The connection stays in the queue: try again in a moment.
                waiting->setEnabled(false);
                retry.start();
                return;
            }
        }
        waiting->setEnabled(false);
    }

    void serve(FileDescriptor socket) {
        auto* const client = new Client(std::move(socket), this);
        ++clients;
        connect(&client->readable, &QSocketNotifier::activated, client, [this, client] {
            if (!readFrom(*client)) {
                drop(*client);
            }
        });
        client->patience.setSingleShot(true);
        connect(&client->patience, &QTimer::timeout, client, [this, client] { drop(*client); });
        client->patience.start(RequestTime);
    }

    void drop(Client& client) {
        client.readable.setEnabled(false);
        client.patience.stop();
        client.deleteLater();
        --clients;
        if (!retry.isActive()) {
            waiting->setEnabled(true);
        }
    }

    // Whether the client is still to be heard: false once it asked, went or said too much.
    bool readFrom(Client& client) {
        char bytes[64];
        const ssize_t read = ::recv(client.socket.get(), bytes, sizeof bytes, 0);
        if (read < 0) {
            return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
        }
        if (read == 0) {
            return false;
        }
        client.said.append(bytes, read);
        const auto end = client.said.indexOf('\n');
        if (end < 0) {
            return client.said.size() < Request.size();
        }
        if (client.said.left(end + 1) == Request) {
            frontRequested();
            // The reply fits any socket's buffer; a client that cannot take it has gone.
            [[maybe_unused]] const auto sent =
                ::send(client.socket.get(), Reply.constData(),
                       static_cast<std::size_t>(Reply.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
        }
        return false;
    }

    QByteArray path;
    std::function<void()> frontRequested;
    FileDescriptor server;
    QSocketNotifier* waiting = nullptr;
    QTimer retry;
    int clients = 0;
};

RunningGame::RunningGame(std::filesystem::path folder, QObject* parent)
    : QObject(parent)
    , folder(std::move(folder)) {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty()) {
        return;
    }
    playersFolder = QFile::encodeName(runtime).toStdString();
    std::string key = GameFolderLock::keyOf(this->folder);
    if (key.empty()) {
        return;
    }
    std::replace(key.begin(), key.end(), ':', '-');
    endpointName =
        QFile::decodeName((playersFolder / ("velkaro-" + key + ".socket")).native().c_str());
}

RunningGame::~RunningGame() = default;

void RunningGame::listen() {
    listener = std::make_unique<Listener>(endpointName, [this] { emit frontRequested(); });
    if (!listener->isListening()) {
        listener.reset();
    }
}

bool RunningGame::askToComeToFront(std::chrono::milliseconds within) const {
    const auto deadline = std::chrono::steady_clock::now() + within;
    const auto address = addressOf(endpointName);
    FileDescriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    // A game whose queue is full, or that is not listening yet, is asked again.
    if (!address || !socket.isOpen() ||
        ::connect(socket.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address) !=
            0 ||
        ::send(socket.get(), Request.constData(), static_cast<std::size_t>(Request.size()),
               MSG_NOSIGNAL) != Request.size()) {
        return false;
    }
    // A game that closes without a reply was ending: the next try finds the folder free.
    QByteArray answer;
    while (!answer.contains('\n') && answer.size() < Reply.size()) {
        pollfd readable{socket.get(), POLLIN, 0};
        if (::poll(&readable, 1, milliseconds(deadline)) <= 0) {
            return false;
        }
        char bytes[8];
        const ssize_t read = ::recv(socket.get(), bytes, sizeof bytes, 0);
        if (read == 0 || (read < 0 && errno != EAGAIN && errno != EINTR)) {
            return false;
        }
        if (read > 0) {
            answer.append(bytes, read);
        }
    }
    return answer == Reply;
}

} // namespace velkaro
