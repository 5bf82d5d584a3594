// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
// The Windows side of RunningGame: a named pipe that the player alone may open, served one
// later start at a time through overlapped calls that the event loop watches.
#include "app/RunningGame.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QStandardPaths>
#include <QTimer>
#include <QWinEventNotifier>
#include <algorithm>
#include <functional>
#include <vector>
#include <windows.h>

namespace velkaro {

namespace {

const QByteArray Request = QByteArrayLiteral("front\n");
const QByteArray Reply = QByteArrayLiteral("ok\n");

// After a failure of the pipe itself a new one is made this much later.
constexpr std::chrono::milliseconds RetryTime{100};
// A reply that the pipe's buffer cannot take at once belongs to a client that has gone.
constexpr DWORD ReplyMilliseconds = 100;

struct HandleCloser {
    void operator()(HANDLE handle) const { ::CloseHandle(handle); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

Handle adopt(HANDLE handle) {
    return Handle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

DWORD milliseconds(std::chrono::steady_clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    return static_cast<DWORD>(std::max<std::chrono::milliseconds::rep>(left.count(), 1));
}

// Security attributes that let the player's own account alone open the pipe.
class PlayerAlone {
public:
    PlayerAlone() {
        HANDLE token = nullptr;
        if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) {
            return;
        }
        const Handle owned(token);
        DWORD size = 0;
        ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
        user.resize(size);
        if (size == 0 || !::GetTokenInformation(token, TokenUser, user.data(), size, &size)) {
            return;
        }
        const PSID sid = reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid;
        const DWORD aclSize = sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) + ::GetLengthSid(sid);
        acl.resize(aclSize);
        auto* const list = reinterpret_cast<ACL*>(acl.data());
        if (!::InitializeAcl(list, aclSize, ACL_REVISION) ||
            !::AddAccessAllowedAce(list, ACL_REVISION, GENERIC_ALL, sid) ||
            !::InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION) ||
            !::SetSecurityDescriptorDacl(&descriptor, TRUE, list, FALSE)) {
            return;
        }
        attributes = {sizeof attributes, &descriptor, FALSE};
        ready = true;
    }
    PlayerAlone(const PlayerAlone&) = delete;
    PlayerAlone& operator=(const PlayerAlone&) = delete;

    SECURITY_ATTRIBUTES* get() { return ready ? &attributes : nullptr; }

private:
    std::vector<std::byte> user;
    std::vector<std::byte> acl;
    SECURITY_DESCRIPTOR descriptor{};
    SECURITY_ATTRIBUTES attributes{};
    bool ready = false;
};

} // namespace

// The game's end of the channel. It keeps serving whatever goes wrong with one later start.
class RunningGame::Listener : public QObject {
public:
    Listener(const QString& name, std::function<void()> frontRequested)
        : name(name.toStdWString())
        , frontRequested(std::move(frontRequested))
        , done(::CreateEventW(nullptr, TRUE, FALSE, nullptr))
        , written(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
        if (!done || !written || !access.get()) {
            return;
        }
        notifier = new QWinEventNotifier(done.get(), this);
        connect(notifier, &QWinEventNotifier::activated, this, &Listener::proceed);
        retry.setSingleShot(true);
        retry.setInterval(RetryTime);
        connect(&retry, &QTimer::timeout, this, &Listener::openPipe);
        patience.setSingleShot(true);
        patience.setInterval(RequestTime);
        connect(&patience, &QTimer::timeout, this, &Listener::hangUp);
        openPipe();
    }

    ~Listener() override {
        if (notifier) {
            notifier->setEnabled(false);
        }
        closePipe();
    }

    bool isListening() const { return pipe != nullptr; }

private:
    enum class Phase { Idle, Connecting, Reading, Replied };

    void openPipe() {
        // The first instance of the name, or none: a pipe that another program made first
        // is not this game's.
        pipe = adopt(::CreateNamedPipeW(
            name.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
            PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1, 64, 64,
            0, access.get()));
        if (!pipe) {
            retry.start();
            return;
        }
        waitForClient();
    }

    void closePipe() {
        finishPending();
        pipe.reset();
        phase = Phase::Idle;
    }

    void fail() {
        patience.stop();
        closePipe();
        retry.start();
    }

    void waitForClient() {
        said.clear();
        begin(Phase::Connecting);
        if (::ConnectNamedPipe(pipe.get(), &overlapped)) {
            return;
        }
        switch (::GetLastError()) {
        case ERROR_IO_PENDING:
            return;
        case ERROR_PIPE_CONNECTED:
            ::SetEvent(done.get());
            return;
        default:
            fail();
        }
    }

    void read() {
        if (!::ReadFile(pipe.get(), buffer, sizeof buffer, nullptr, &overlapped) &&
            ::GetLastError() != ERROR_IO_PENDING) {
            hangUp();
        }
    }

    // Called when the pending call has ended.
    void proceed() {
        if (phase == Phase::Idle) {
            return;
        }
        DWORD count = 0;
        const bool succeeded = ::GetOverlappedResult(pipe.get(), &overlapped, &count, FALSE);
        const DWORD error = ::GetLastError();
        if (!succeeded && error == ERROR_IO_INCOMPLETE) {
            return;
        }
        switch (phase) {
        case Phase::Connecting:
            if (!succeeded && error != ERROR_PIPE_CONNECTED) {
                fail();
                return;
            }
            patience.start();
            begin(Phase::Reading);
            read();
            return;
        case Phase::Reading:
            if (!succeeded) {
                hangUp();
                return;
            }
            said.append(buffer, static_cast<int>(count));
            heard();
            return;
        case Phase::Replied:
        case Phase::Idle:
            // The client read the reply and closed, or said more: its turn is over.
            phase = Phase::Idle;
            hangUp();
            return;
        }
    }

    void heard() {
        const auto end = said.indexOf('\n');
        if (end < 0) {
            if (said.size() >= Request.size()) {
                hangUp();
                return;
            }
            begin(Phase::Reading);
            read();
            return;
        }
        if (said.left(end + 1) != Request) {
            hangUp();
            return;
        }
        frontRequested();
        reply();
        // Hanging up now would throw away the reply before the client reads it: wait for
        // the client to close, within its time.
        begin(Phase::Replied);
        read();
    }

    void reply() {
        OVERLAPPED writing{};
        writing.hEvent = written.get();
        ::ResetEvent(written.get());
        if (::WriteFile(pipe.get(), Reply.constData(), static_cast<DWORD>(Reply.size()), nullptr,
                        &writing) ||
            ::GetLastError() != ERROR_IO_PENDING) {
            return;
        }
        DWORD count = 0;
        if (::WaitForSingleObject(written.get(), ReplyMilliseconds) != WAIT_OBJECT_0) {
            ::CancelIoEx(pipe.get(), &writing);
        }
        ::GetOverlappedResult(pipe.get(), &writing, &count, TRUE);
    }

    void hangUp() {
        patience.stop();
        finishPending();
        if (!::DisconnectNamedPipe(pipe.get())) {
            fail();
            return;
        }
        waitForClient();
    }

    // A call still pending is cancelled, and its end awaited: the system writes into the
    // buffer and the OVERLAPPED until then.
    void finishPending() {
        if (!pipe || phase == Phase::Idle) {
            return;
        }
        DWORD count = 0;
        if (!::GetOverlappedResult(pipe.get(), &overlapped, &count, FALSE) &&
            ::GetLastError() == ERROR_IO_INCOMPLETE) {
            ::CancelIoEx(pipe.get(), &overlapped);
            ::GetOverlappedResult(pipe.get(), &overlapped, &count, TRUE);
        }
        ::ResetEvent(done.get());
        phase = Phase::Idle;
    }

    void begin(Phase next) {
        overlapped = {};
        overlapped.hEvent = done.get();
        ::ResetEvent(done.get());
        phase = next;
    }

    std::wstring name;
    std::function<void()> frontRequested;
    PlayerAlone access;
    Handle done;
    Handle written;
    Handle pipe;
    QWinEventNotifier* notifier = nullptr;
    QTimer retry;
    QTimer patience;
    OVERLAPPED overlapped{};
    Phase phase = Phase::Idle;
    char buffer[16] = {};
    QByteArray said;
};

RunningGame::RunningGame(std::filesystem::path folder, QObject* parent)
    : QObject(parent)
    , folder(std::move(folder))
    , playersFolder(
          QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation).toStdWString()) {
    const std::string key = GameFolderLock::keyOf(this->folder);
    if (key.empty()) {
        return;
    }
    // Pipe names are seen by every player: the folder's and the player's own folder's
    // names go in hashed, and the pipe is open to the player alone.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArray::fromStdString(key));
    hash.addData(QByteArrayLiteral("\n"));
    hash.addData(QString::fromStdWString(playersFolder.native()).toUtf8());
    endpointName = QStringLiteral("\\\\.\\pipe\\velkaro-") +
                   QString::fromLatin1(hash.result().toHex().left(32));
}

RunningGame::~RunningGame() = default;

void RunningGame::listen() {
    listener = std::make_unique<Listener>(endpointName, [this] { emit frontRequested(); });
    if (!listener->isListening()) {
        listener.reset();
    }
}

bool RunningGame::askToComeToFront(std::chrono::milliseconds within) const {
    if (endpointName.isEmpty()) {
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + within;
    const std::wstring name = endpointName.toStdWString();
    Handle pipe;
    while (!pipe) {
        pipe = adopt(::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                   OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr));
        // The game serves one start at a time: a busy pipe is waited for.
        if (!pipe &&
            (::GetLastError() != ERROR_PIPE_BUSY || std::chrono::steady_clock::now() >= deadline ||
             !::WaitNamedPipeW(name.c_str(), milliseconds(deadline)))) {
            return false;
        }
    }
    // Windows lets the program the player started last hand the foreground on.
    ::AllowSetForegroundWindow(ASFW_ANY);
    const Handle event(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!event) {
        return false;
    }
    // How many bytes one call moved before the deadline; 0 for none.
    const auto transfer = [&](bool write, char* bytes, DWORD size) -> DWORD {
        OVERLAPPED call{};
        call.hEvent = event.get();
        ::ResetEvent(event.get());
        const BOOL started = write ? ::WriteFile(pipe.get(), bytes, size, nullptr, &call)
                                   : ::ReadFile(pipe.get(), bytes, size, nullptr, &call);
        DWORD count = 0;
        if (!started && ::GetLastError() != ERROR_IO_PENDING) {
            return 0;
        }
        if (::WaitForSingleObject(event.get(), milliseconds(deadline)) != WAIT_OBJECT_0) {
            ::CancelIoEx(pipe.get(), &call);
        }
        return ::GetOverlappedResult(pipe.get(), &call, &count, TRUE) ? count : 0;
    };
    QByteArray request = Request;
    if (transfer(true, request.data(), static_cast<DWORD>(request.size())) !=
        static_cast<DWORD>(request.size())) {
        return false;
    }
    // A game that closes without a reply was ending: the next try finds the folder free.
    QByteArray answer;
    while (!answer.contains('\n') && answer.size() < Reply.size()) {
        char bytes[8];
        const DWORD count = transfer(false, bytes, sizeof bytes);
        if (count == 0) {
            return false;
        }
        answer.append(bytes, static_cast<int>(count));
    }
    return answer == Reply;
}

} // namespace velkaro
