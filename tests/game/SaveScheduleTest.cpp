// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "game/SaveSchedule.h"

#include <gtest/gtest.h>
#include <vector>

using namespace velkaro;
using std::chrono::milliseconds;

namespace {

// Moments on the schedule's clock, in milliseconds from the start of play.
SaveSchedule::Clock::time_point at(int ms) {
    return SaveSchedule::Clock::time_point{} + milliseconds(ms);
}

std::optional<int> msOf(std::optional<SaveSchedule::Clock::time_point> when) {
    if (!when) {
        return std::nullopt;
    }
    return static_cast<int>(
        std::chrono::duration_cast<milliseconds>(when->time_since_epoch()).count());
}

TEST(SaveSchedule, NothingIsDueBeforeAChangeNorOnceItIsSaved) {
    SaveSchedule schedule;
    EXPECT_EQ(msOf(schedule.nextAttempt()), std::nullopt);
    schedule.changed(at(0));
    schedule.saved(at(1000));
    EXPECT_EQ(msOf(schedule.nextAttempt()), std::nullopt);
}

// A player who types every 0.3 s is saved a second after the first digit not yet on disk,
// not only once they stop; and the next save comes a second after the next such digit.
TEST(SaveSchedule, AChangeIsDueASecondAfterItWasMadeHoweverFastTheNextOnesCome) {
    SaveSchedule schedule;
    for (int ms = 0; ms <= 900; ms += 300) {
        schedule.changed(at(ms));
        EXPECT_EQ(msOf(schedule.nextAttempt()), 1000) << "after the change at " << ms;
    }
    schedule.saved(at(1000));
    schedule.changed(at(1200));
    schedule.changed(at(1500));
    EXPECT_EQ(msOf(schedule.nextAttempt()), 2200);
}

TEST(SaveSchedule, NoTwoAttemptsComeCloserThanASecond) {
    SaveSchedule schedule;
    schedule.changed(at(0));
    schedule.saved(at(1300)); // the timer came late
    schedule.changed(at(1300));
    EXPECT_EQ(msOf(schedule.nextAttempt()), 2300);
    // A change just after a failed attempt waits a second from that attempt.
    SaveSchedule failing;
    failing.changed(at(0));
    failing.failed(at(1000));
    failing.changed(at(1500));
    EXPECT_EQ(msOf(failing.nextAttempt()), 2000);
}

// While the saves keep failing with no change, they are tried again after 1 second, then
// every 2 seconds.
TEST(SaveSchedule, AFailedSaveIsTriedAgainByItselfLaterEachTimeUpToTwoSecondsApart) {
    SaveSchedule schedule;
    schedule.changed(at(0));
    std::vector<int> attempts;
    for (int i = 0; i < 6; ++i) {
        const auto due = msOf(schedule.nextAttempt());
        ASSERT_TRUE(due.has_value());
        attempts.push_back(*due);
        schedule.failed(at(*due));
    }
    EXPECT_EQ(attempts, (std::vector<int>{1000, 2000, 4000, 6000, 8000, 10000}));
    schedule.saved(at(10000));
    EXPECT_EQ(msOf(schedule.nextAttempt()), std::nullopt);
}

TEST(SaveSchedule, AChangeWhileTheSavesFailStartsTheWaitOver) {
    SaveSchedule schedule;
    schedule.changed(at(0));
    schedule.failed(at(1000));
    schedule.failed(at(2000));
    ASSERT_EQ(msOf(schedule.nextAttempt()), 4000);
    schedule.changed(at(2500));
    EXPECT_EQ(msOf(schedule.nextAttempt()), 3000);
    schedule.failed(at(3000));
    EXPECT_EQ(msOf(schedule.nextAttempt()), 4000);
    schedule.failed(at(4000));
    EXPECT_EQ(msOf(schedule.nextAttempt()), 6000);
}

} // namespace
