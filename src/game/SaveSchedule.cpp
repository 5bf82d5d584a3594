// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "game/SaveSchedule.h"

#include <algorithm>

namespace velkaro {

void SaveSchedule::changed(Clock::time_point when) {
    if (!firstUnsaved) {
        firstUnsaved = when;
    }
    failuresSinceChange = 0;
}

void SaveSchedule::saved(Clock::time_point when) {
    firstUnsaved.reset();
    lastAttempt = when;
    failuresSinceChange = 0;
}

void SaveSchedule::failed(Clock::time_point when) {
    lastAttempt = when;
    // Counted no further than the longest wait needs, so that it never overflows.
    failuresSinceChange = std::min(failuresSinceChange + 1, 16);
}

std::optional<SaveSchedule::Clock::time_point> SaveSchedule::nextAttempt() const {
    if (!firstUnsaved) {
        return std::nullopt;
    }
    const Clock::time_point due = *firstUnsaved + Delay;
    if (!lastAttempt) {
        return due;
    }
    return std::max(due, *lastAttempt + waitAfterFailures(failuresSinceChange));
}

SaveSchedule::Duration SaveSchedule::waitAfterFailures(int failures) {
    Duration wait = Delay;
    for (int doubled = 1; doubled < failures && wait < LongestRetry; ++doubled) {
        wait *= 2;
    }
    return std::min(wait, LongestRetry);
}

} // namespace velkaro
