// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "app/RunningGame.h"

#include "files/FileDescriptor.h"
#include "support/FailingFlock.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <cerrno>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace velkaro;
using namespace velkaro::testing;
using namespace std::chrono_literals;

namespace {
// The error every accept fails with meanwhile, as at the limit of descriptors; 0 for none.
int acceptFailure = 0;
int failedAccepts = 0;
} // namespace

// Takes the place of the C library's, for this program and the libraries it loads.
// Lowering RLIMIT_NOFILE would do the same, but leaves the sanitizers no descriptor to work.
extern "C" int accept4(int descriptor, sockaddr* address, socklen_t* length, int flags) {
    using Accept4 = int (*)(int, sockaddr*, socklen_t*, int);
    static const auto real = reinterpret_cast<Accept4>(::dlsym(RTLD_NEXT, "accept4"));
    if (acceptFailure != 0) {
        ++failedAccepts;
        errno = acceptFailure;
        return -1;
    }
    return real(descriptor, address, length, flags);
}

namespace {

// The folder's game in a process of its own (tests/app/HoldingGame.cpp).
class HoldingGame {
public:
    HoldingGame(const std::filesystem::path& folder, const char* mode) {
        process.start(QStringLiteral(VELKARO_HOLDING_GAME),
                      {QFile::decodeName(folder.c_str()), QString::fromLatin1(mode)});
        while (!process.canReadLine() && process.waitForReadyRead(5000)) {
        }
        if (process.readLine() != "ready\n") {
            throw std::runtime_error("the holding game did not take the folder");
        }
    }
    ~HoldingGame() {
        process.kill();
        process.waitForFinished();
    }
    HoldingGame(const HoldingGame&) = delete;
    HoldingGame& operator=(const HoldingGame&) = delete;

    // What it printed after "ready", once it ended or within a moment.
    QByteArray said() {
        process.waitForFinished(200);
        return process.readAllStandardOutput();
    }

private:
    QProcess process;
};

// Runs the event loop until the check holds or the time is out.
template <typename Check> bool serveUntil(Check check, std::chrono::milliseconds within = 5s) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    while (!check()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// A later start of our own making, connected to the game's socket.
FileDescriptor connectTo(const QString& path) {
    FileDescriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray bytes = QFile::encodeName(path);
    std::copy(bytes.begin(), bytes.end(), address.sun_path);
    if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        throw std::runtime_error("cannot connect to the game");
    }
    return socket;
}

void send(const FileDescriptor& socket, const QByteArray& bytes) {
    ASSERT_EQ(::send(socket.get(), bytes.constData(), bytes.size(), MSG_NOSIGNAL), bytes.size());
}

// What the game sent before it closed the connection, serving meanwhile; "open" while the
// connection is still open when the time is out.
QByteArray answerOf(const FileDescriptor& socket, std::chrono::milliseconds within = 5s) {
    QByteArray answer;
    bool closed = false;
    serveUntil(
        [&] {
            char bytes[16];
            const ssize_t read = ::recv(socket.get(), bytes, sizeof bytes, 0);
            if (read > 0) {
                answer.append(bytes, read);
            }
            closed = read == 0 || (read < 0 && errno != EAGAIN);
            return closed;
        },
        within);
    return closed ? answer : QByteArray("open");
}

struct RunningGameTest : ::testing::Test {
    TempDir dir;
};

TEST_F(RunningGameTest, TheFirstStartIsTheGameAndLetsGoWhenItEnds) {
    {
        RunningGame running(dir.path());
        EXPECT_EQ(running.claim(0ms), RunningGame::Start::TheGame);
        EXPECT_TRUE(QFile::exists(running.endpoint())) << running.endpoint().toStdString();
    }
    RunningGame next(dir.path());
    EXPECT_EQ(next.claim(0ms), RunningGame::Start::TheGame);
}

TEST_F(RunningGameTest, ALaterStartBringsTheGameToTheFront) {
    HoldingGame game(dir.path(), "answer");
    RunningGame running(dir.path());
    EXPECT_EQ(running.claim(5s), RunningGame::Start::BroughtToFront);
    EXPECT_EQ(game.said(), "front\n");
}

TEST_F(RunningGameTest, AGameThatDoesNotAnswerIsReported) {
    HoldingGame game(dir.path(), "hung");
    RunningGame running(dir.path());
    EXPECT_EQ(running.claim(300ms), RunningGame::Start::NoAnswer);
}

TEST_F(RunningGameTest, AGameThatIsEndingGivesWay) {
    HoldingGame game(dir.path(), "ending");
    RunningGame running(dir.path());
    EXPECT_EQ(running.claim(5s), RunningGame::Start::TheGame);
    EXPECT_EQ(game.said(), "front\n") << "the game was asked before it ended";
}

TEST_F(RunningGameTest, ALockThatCannotBeTakenStartsNoGame) {
    RunningGame running(dir.path());
    failNextFlock(ENOLCK);
    EXPECT_EQ(running.claim(0ms), RunningGame::Start::CannotLock);
    failNextFlock(0);
    EXPECT_NE(running.lockError().find("No locks available"), std::string::npos)
        << running.lockError();
    EXPECT_NE(running.lockError().find(".lock"), std::string::npos) << running.lockError();
}

// The game goes on answering after accept() failed, here for want of descriptors.
TEST_F(RunningGameTest, TheGameAnswersAgainAfterItRanOutOfDescriptors) {
    RunningGame running(dir.path());
    ASSERT_EQ(running.claim(0ms), RunningGame::Start::TheGame);
    QSignalSpy asked(&running, &RunningGame::frontRequested);
    const FileDescriptor first = connectTo(running.endpoint());
    send(first, "front\n");

    acceptFailure = EMFILE;
    serveUntil([] { return false; }, 300ms);
    acceptFailure = 0;
    EXPECT_GE(failedAccepts, 1) << "the game did not try to accept";
    EXPECT_EQ(asked.count(), 0);

    EXPECT_EQ(answerOf(first), "ok\n");
    const FileDescriptor second = connectTo(running.endpoint());
    send(second, "front\n");
    EXPECT_EQ(answerOf(second), "ok\n");
    EXPECT_EQ(asked.count(), 2);
}

// A client that does not say what it wants is dropped, and others are served meanwhile.
TEST_F(RunningGameTest, AClientThatSaysNoWholeRequestIsDropped) {
    RunningGame running(dir.path());
    ASSERT_EQ(running.claim(0ms), RunningGame::Start::TheGame);
    QSignalSpy asked(&running, &RunningGame::frontRequested);
    struct Case {
        const char* what;
        QByteArray said;
        QByteArray answer;
    };
    const Case cases[] = {
        {"nothing", "", ""},
        {"a request without its line end", "front", ""},
        {"another request", "back\n", ""},
        {"too much", "frontfrontfront", ""},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        const FileDescriptor silent = connectTo(running.endpoint());
        send(silent, each.said);
        const FileDescriptor meanwhile = connectTo(running.endpoint());
        send(meanwhile, "front\n");
        EXPECT_EQ(answerOf(meanwhile), "ok\n");
        EXPECT_EQ(answerOf(silent, RunningGame::RequestTime * 3), each.answer);
    }
    EXPECT_EQ(asked.count(), std::size(cases));
}

} // namespace
