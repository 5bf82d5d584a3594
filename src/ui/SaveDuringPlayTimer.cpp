// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "ui/SaveDuringPlayTimer.h"

#include "game/Game.h"

#include <QTimer>
#include <algorithm>

namespace velkaro {

// Turns writes to the board's cells into delayed saves. Each write is noted in the schedule and
// the one-shot timer is set for the schedule's next attempt. When it fires, the save's outcome
// goes back to the schedule, which decides whether and when the timer is armed again.
SaveDuringPlayTimer::SaveDuringPlayTimer(Game& game, QObject* parent)
    : QObject(parent)
    , game(game)
    , timer(new QTimer(this)) {
    timer->setSingleShot(true);
    // A coarse timer may fire early, and two attempts would come closer than the schedule
    // allows.
    timer->setTimerType(Qt::PreciseTimer);
    connect(timer, &QTimer::timeout, this, &SaveDuringPlayTimer::save);
    writes = game.board().subscribeToCellWrites([this](Cell) {
        schedule.changed(SaveSchedule::Clock::now());
        armForNextAttempt();
    });
}

SaveDuringPlayTimer::~SaveDuringPlayTimer() = default;

void SaveDuringPlayTimer::save() {
    const bool written = game.saveDuringPlay();
    const auto now = SaveSchedule::Clock::now();
    if (written) {
        schedule.saved(now);
    } else {
        schedule.failed(now);
    }
    armForNextAttempt();
}

void SaveDuringPlayTimer::armForNextAttempt() {
    const auto due = schedule.nextAttempt();
    if (!due) {
        timer->stop();
        return;
    }
    // Rounded up, so that the timer does not fire before the due time: 10.2 ms left becomes 11 ms.
    // An overdue attempt gives a negative wait, which is raised to zero.
    const auto wait =
        std::chrono::ceil<std::chrono::milliseconds>(*due - SaveSchedule::Clock::now());
    timer->start(std::max(wait, std::chrono::milliseconds::zero()));
}

} // namespace velkaro
