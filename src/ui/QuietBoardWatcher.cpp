// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "ui/QuietBoardWatcher.h"

#include <QTimer>

namespace velkaro {

// Runs a callback once the board has gone QuietTime without a cell write, so a burst of writes
// yields one call.
QuietBoardWatcher::QuietBoardWatcher(const Board& board, std::function<void()> onQuiet,
                                     QObject* parent)
    : QObject(parent)
    , timer(new QTimer(this)) {
    timer->setSingleShot(true);
    timer->setInterval(QuietTime);
    connect(timer, &QTimer::timeout, this, std::move(onQuiet));
    // Starting a timer that is already running restarts its full wait.
    writes = board.subscribeToCellWrites([this](Cell) { timer->start(); });
}

QuietBoardWatcher::~QuietBoardWatcher() = default;

} // namespace velkaro
