// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include "board/Board.h"

#include <QObject>
#include <chrono>
#include <functional>

class QTimer;

namespace velkaro {

// Calls back once the board has had no write for a moment after one: a burst of writes (a
// load, a clear, a player typing along) makes a single call once it is over.
class QuietBoardWatcher : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds QuietTime{1000};

    QuietBoardWatcher(const Board& board, std::function<void()> onQuiet, QObject* parent);
    ~QuietBoardWatcher() override;

private:
    QTimer* const timer;
    Board::Subscription writes;
};

} // namespace velkaro
