// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include "files/GameFolderLock.h"

#include <QObject>
#include <QString>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace velkaro {

// One game per game folder. The start that takes the folder's lock is the folder's game and
// listens for later starts; a later start asks that game to come to the front and ends,
// leaving the autosave alone. The requests travel through a channel of the player's alone,
// named from the folder: a Unix-domain socket in the player's runtime folder, a named pipe
// open to the player alone on Windows. A request is the line "front", its answer "ok".
class RunningGame : public QObject {
    Q_OBJECT

public:
    enum class Start {
        // This start is the folder's game.
        TheGame,
        // The folder's game was asked to come to the front and said it did.
        BroughtToFront,
        // A game of the player's holds the folder but does not answer: one that hangs.
        NoAnswer,
        // The lock cannot be taken, so nothing tells whether a game runs (lockError()).
        CannotLock,
    };

    // How long a start waits for a game that holds the folder to answer: a game that is
    // itself starting, or ending, takes a moment to listen or to let go of the folder.
    static constexpr std::chrono::milliseconds AnswerTime{10000};
    // How long the game waits for a later start to say what it wants before dropping it.
    static constexpr std::chrono::milliseconds RequestTime{1000};

    // Does nothing yet: claim() takes the folder or asks its game.
    explicit RunningGame(std::filesystem::path folder, QObject* parent = nullptr);
    ~RunningGame() override;

    // Takes the folder, or asks the game that holds it to come to the front; waits at most
    // about answerTime for that game to answer or to let go of the folder. As the folder's
    // game, listens from then on, for as long as this object lives.
    Start claim(std::chrono::milliseconds answerTime = AnswerTime);

    // What kept the lock from being taken, once claim() said CannotLock.
    const std::string& lockError() const { return lockProblem; }

    // Where a later start reaches this folder's game: the socket's path, the pipe's name.
    QString endpoint() const { return endpointName; }

signals:
    // A later start asked the game to come to the front.
    void frontRequested();

private:
    class Listener;

    // As the folder's game, answers later starts from now on.
    void listen();
    // One try to reach the folder's game, within the given time.
    bool askToComeToFront(std::chrono::milliseconds within) const;

    std::filesystem::path folder;
    std::filesystem::path playersFolder;
    QString endpointName;
    std::optional<GameFolderLock> lock;
    std::unique_ptr<Listener> listener;
    std::string lockProblem;
};

} // namespace velkaro
