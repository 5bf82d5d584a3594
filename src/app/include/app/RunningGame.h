// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include "files/GameFolderLock.h"

#include <QObject>
#include <QString>
#include <chrono>
#include <filesystem>
#include <optional>

class QLocalServer;

namespace velkaro {

// One game per game folder. The start that takes the folder's lock is the folder's game and
// listens for later starts; a later start asks that game to come to the front and ends,
// leaving the autosave alone. The requests travel through a local socket whose name comes
// from the folder and the player, in the player's own runtime folder (a named pipe open
// to the player alone on Windows), so that another player can neither answer nor take it.
class RunningGame : public QObject {
    Q_OBJECT

public:
    enum class Start {
        // This start is the folder's game.
        TheGame,
        // The folder's game was asked to come to the front and said it did.
        BroughtToFront,
        // A game holds the folder but does not answer: another player's, or one that hangs.
        NoAnswer,
    };

    // How long a start waits for a game that holds the folder to answer: a game that is
    // itself starting, or ending, takes a moment to listen or to let go of the folder.
    static constexpr std::chrono::milliseconds AnswerTime{10000};

    explicit RunningGame(const std::filesystem::path& folder, QObject* parent = nullptr);
    ~RunningGame() override;

    Start start() const { return outcome; }

signals:
    // A later start asked the game to come to the front.
    void frontRequested();

private:
    void listen();
    void answer();
    bool askToComeToFront() const;

    QString socketName;
    std::optional<GameFolderLock> lock;
    QLocalServer* server = nullptr;
    Start outcome = Start::NoAnswer;
};

} // namespace velkaro
