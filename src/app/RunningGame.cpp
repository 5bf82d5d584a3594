// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "app/RunningGame.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace velkaro {

namespace {

const QByteArray Request = QByteArrayLiteral("front\n");
const QByteArray Reply = QByteArrayLiteral("ok\n");

constexpr unsigned long StepMilliseconds = 50;
constexpr int ReplyMilliseconds = 3000;

QString playerName() {
#ifdef Q_OS_WIN
    return qEnvironmentVariable("USERNAME");
#else
    return qEnvironmentVariable("USER");
#endif
}

QString socketNameOf(const std::filesystem::path& folder) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArray::fromStdString(GameFolderLock::keyOf(folder)));
    hash.addData(QByteArrayLiteral("\n"));
    hash.addData(playerName().toUtf8());
    const QString name =
        QStringLiteral("velkaro-") + QString::fromLatin1(hash.result().toHex().left(32));
#ifdef Q_OS_WIN
    return name;
#else
    // A name alone would land in the shared temporary folder, where anyone may bind it first.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QString() : QDir(runtime).filePath(name);
#endif
}

} // namespace

RunningGame::RunningGame(const std::filesystem::path& folder, QObject* parent)
    : QObject(parent)
    , socketName(socketNameOf(folder)) {
    const auto deadline = std::chrono::steady_clock::now() + AnswerTime;
    for (;;) {
        lock = GameFolderLock::tryTake(folder);
        if (lock) {
            outcome = Start::TheGame;
            listen();
            return;
        }
        if (askToComeToFront()) {
            outcome = Start::BroughtToFront;
            return;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            outcome = Start::NoAnswer;
            return;
        }
        QThread::msleep(StepMilliseconds);
    }
}

RunningGame::~RunningGame() = default;

void RunningGame::listen() {
    if (!lock->holdsTheFolder() || socketName.isEmpty()) {
        return;
    }
    server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    // Holding the folder, this game is the only one of the player's that may use the name:
    // a socket left there is a killed game's.
    QLocalServer::removeServer(socketName);
    if (!server->listen(socketName)) {
        delete server;
        server = nullptr;
        return;
    }
    connect(server, &QLocalServer::newConnection, this, &RunningGame::answer);
}

void RunningGame::answer() {
    while (QLocalSocket* const client = server->nextPendingConnection()) {
        connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        connect(client, &QLocalSocket::readyRead, this, [this, client] {
            if (!client->canReadLine()) {
                return;
            }
            if (client->readLine(Request.size() + 1) == Request) {
                emit frontRequested();
                client->write(Reply);
                client->flush();
            }
            client->disconnectFromServer();
        });
    }
}

bool RunningGame::askToComeToFront() const {
    if (socketName.isEmpty()) {
        return false;
    }
    QLocalSocket socket;
    socket.connectToServer(socketName);
    if (!socket.waitForConnected(ReplyMilliseconds)) {
        return false;
    }
#ifdef Q_OS_WIN
    // Windows lets the program the player started last hand the foreground on.
    ::AllowSetForegroundWindow(ASFW_ANY);
#endif
    socket.write(Request);
    if (!socket.waitForBytesWritten(ReplyMilliseconds)) {
        return false;
    }
    // A game that closes without a reply was ending: the next attempt finds the folder free.
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(ReplyMilliseconds)) {
            return false;
        }
    }
    return socket.readLine(Reply.size() + 1) == Reply;
}

} // namespace velkaro
