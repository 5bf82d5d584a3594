// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <optional>

namespace velkaro {

// When the game in progress is next written to the autosave during play. A change is due
// on disk a moment after it was made, counted from the first change that is not on disk
// yet, so that a player who keeps typing is saved as often as one who pauses; and no two
// attempts come closer than that moment. A save that failed (a full disk, another program
// holding the file) is tried again by itself, each time a little later while it keeps
// failing, up to two seconds apart; a new change starts that wait over.
class SaveSchedule {
public:
    using Clock = std::chrono::steady_clock;
    using Duration = std::chrono::milliseconds;

    // How long after it was made a change is due on disk, and the least time between two
    // attempts.
    static constexpr Duration Delay{1000};
    // The longest wait between two attempts while the saves keep failing. It bounds what
    // an end without a close loses after the cause has gone (a lock given back, space
    // freed); an attempt that fails costs one file opened or one small file written and
    // removed, which every two seconds is nothing.
    static constexpr Duration LongestRetry{2000};

    void changed(Clock::time_point when);
    // An attempt was made at that moment and wrote every change made before it (or found
    // nothing to write).
    void saved(Clock::time_point when);
    // An attempt was made at that moment and failed: the changes are still to be written.
    void failed(Clock::time_point when);

    // When the next attempt is due; none while every change is on disk.
    std::optional<Clock::time_point> nextAttempt() const;

    // The wait after an attempt, once this many attempts have failed in a row since the
    // last change: the one-second gap at first, then doubled at each failure up to the
    // longest.
    static Duration waitAfterFailures(int failures);

private:
    std::optional<Clock::time_point> firstUnsaved;
    std::optional<Clock::time_point> lastAttempt;
    int failuresSinceChange = 0;
};

} // namespace velkaro
