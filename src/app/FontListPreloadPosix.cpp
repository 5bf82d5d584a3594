// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "app/FontListPreload.h"

#include <fontconfig/fontconfig.h>
#include <system_error>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace velkaro {

FontListPreload::FontListPreload() {
#ifdef __GLIBC__
    // One heap for every thread, set before the first thread besides the main one starts:
    // this one and Qt's reader of the display connection allocate little, and a heap of
    // each one's own would keep at least 132 KiB resident for each.
    mallopt(M_ARENA_MAX, 1);
#endif
    try {
        reader = std::thread([this] {
            // FcInit() makes the configuration it loads the current one; Qt's own FcInit()
            // then finds it in place. Were Qt to come first, it would load its own, as it
            // does without this thread, and nothing is lost.
            FcInit();
            runRegistration();
        });
    } catch (const std::system_error&) {
        // No thread to be had: Qt reads the list itself, as it always could.
    }
}

FontListPreload::~FontListPreload() {
    wait();
}

void FontListPreload::thenRegister(std::function<void()> handed) {
    if (!reader.joinable()) {
        handed();
        return;
    }
    {
        const std::lock_guard lock(handOver);
        registration = std::move(handed);
    }
    handedOver.notify_one();
}

void FontListPreload::runRegistration() {
    std::function<void()> registering;
    {
        std::unique_lock lock(handOver);
        handedOver.wait(lock, [this] { return registration != nullptr || ending; });
        registering = std::move(registration);
    }
    if (registering) {
        registering();
    }
}

void FontListPreload::wait() {
    {
        const std::lock_guard lock(handOver);
        ending = true;
    }
    handedOver.notify_one();
    if (reader.joinable()) {
        reader.join();
    }
}

} // namespace velkaro
