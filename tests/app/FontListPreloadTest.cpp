// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "app/FontListPreload.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace velkaro;
using namespace std::chrono_literals;

namespace {

// A registration slow enough that a wait which does not wait for it ends first.
struct SlowRegistration {
    std::atomic<bool> done{false};
    std::atomic<bool> onCallersThread{false};

    std::function<void()> job() {
        // The id is taken while job() runs, on the thread that hands the job over; read inside the
        // lambda, it would be compared with itself and always match.
        const std::thread::id caller = std::this_thread::get_id();
        return [this, caller] {
            // Without this pause a wait() that returned too early could still find done set, and
            // the test would pass by luck.
            std::this_thread::sleep_for(100ms);
            onCallersThread = std::this_thread::get_id() == caller;
            // Set last, so a true done means that onCallersThread has its final value too.
            done = true;
        };
    }
};

TEST(FontListPreload, AHandedRegistrationHasRunOnTheThreadWhenTheWaitReturns) {
    FontListPreload preload;
    SlowRegistration registration;
    preload.thenRegister(registration.job());
    preload.wait();
    EXPECT_TRUE(registration.done);
    // The main thread goes on with the start meanwhile.
    EXPECT_FALSE(registration.onCallersThread);
}

TEST(FontListPreload, TheEndWaitsForAHandedRegistration) {
    // Declared outside the block because the job keeps a pointer to it and done is read after the
    // preload is gone.
    SlowRegistration registration;
    {
        FontListPreload preload;
        preload.thenRegister(registration.job());
    }
    EXPECT_TRUE(registration.done);
}

TEST(FontListPreload, ARegistrationHandedAfterTheWaitRunsAtOnceOnTheCallersThread) {
    FontListPreload preload;
    preload.wait();
    SlowRegistration registration;
    preload.thenRegister(registration.job());
    EXPECT_TRUE(registration.done);
    EXPECT_TRUE(registration.onCallersThread);
}

TEST(FontListPreload, EndsWithoutARegistration) {
    FontListPreload preload;
    preload.wait();
    // Repeated calls must return, and the destructor still runs after them.
    preload.wait();
    preload.end();
    preload.end();
}

} // namespace
