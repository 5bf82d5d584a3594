// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include "board/Board.h"
#include "game/SaveSchedule.h"

#include <QObject>

class QTimer;

namespace velkaro {

class Game;

// Writes the game in progress to its autosave during play, at the moments its SaveSchedule
// names: a moment after each change however fast they come, and again by itself after a
// save that failed.
class SaveDuringPlayTimer : public QObject {
    Q_OBJECT

public:
    SaveDuringPlayTimer(Game& game, QObject* parent);
    ~SaveDuringPlayTimer() override;

private:
    void save();
    void armForNextAttempt();

    Game& game;
    SaveSchedule schedule;
    QTimer* const timer;
    Board::Subscription writes;
};

} // namespace velkaro
