// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
// What a start does on every system; the channel itself, with its calls, is in
// RunningGamePosix.cpp and RunningGameWindows.cpp.
#include "app/RunningGame.h"

#include <QThread>
#include <algorithm>
#include <system_error>

namespace velkaro {

namespace {
constexpr std::chrono::milliseconds Step{50};
} // namespace

RunningGame::Start RunningGame::claim(std::chrono::milliseconds answerTime) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + answerTime;
    if (playersFolder.empty()) {
        lockProblem = "the player has no runtime folder";
        return Start::CannotLock;
    }
    for (;;) {
        try {
            lock = GameFolderLock::tryTake(folder, playersFolder);
        } catch (const std::system_error& error) {
            lockProblem = error.what();
            return Start::CannotLock;
        }
        if (lock) {
            listen();
            return Start::TheGame;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (askToComeToFront(std::max(left, Step))) {
            return Start::BroughtToFront;
        }
        if (Clock::now() >= deadline) {
            return Start::NoAnswer;
        }
        QThread::msleep(static_cast<unsigned long>(Step.count()));
    }
}

} // namespace velkaro
