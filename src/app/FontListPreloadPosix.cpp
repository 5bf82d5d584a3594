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
            serve();
        });
    } catch (const std::system_error&) {
        // No thread to be had: Qt reads the list itself, as it always could.
    }
}

FontListPreload::~FontListPreload() {
    end();
}

void FontListPreload::serve() {
    std::unique_lock lock(state);
    changed.wait(lock, [this] { return registration != nullptr || noMoreRegistrations; });
    if (registration != nullptr) {
        const std::function<void()> registering = std::move(registration);
        registration = nullptr;
        lock.unlock();
        registering();
        lock.lock();
    }
    ready = true;
    changed.notify_all();
    // The thread stays until the game ends it rather than ending once its work is done: the
    // C library's clean-up of a thread that ends would page in some 64 KiB of its code that
    // nothing else in a game's run needs.
    changed.wait(lock, [this] { return ending; });
}

void FontListPreload::thenRegister(std::function<void()> handed) {
    bool taken = false;
    {
        const std::lock_guard lock(state);
        if (reader.joinable() && !noMoreRegistrations) {
            registration = std::move(handed);
            taken = true;
        }
    }
    if (!taken) {
        // No thread, or one that was told to take no more: the caller waits anyway.
        handed();
        return;
    }
    changed.notify_all();
}

void FontListPreload::wait() {
    if (!reader.joinable()) {
        return;
    }
    std::unique_lock lock(state);
    noMoreRegistrations = true;
    changed.notify_all();
    changed.wait(lock, [this] { return ready; });
}

void FontListPreload::end() {
    if (!reader.joinable()) {
        return;
    }
    {
        const std::lock_guard lock(state);
        noMoreRegistrations = true;
        ending = true;
    }
    changed.notify_all();
    reader.join();
}

} // namespace velkaro
