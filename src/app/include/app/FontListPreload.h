// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace velkaro {

// Reads the system's font configuration and font list on a thread of its own while Qt
// starts and connects to the display. It is the longest single step of a start on the free
// desktops (fontconfig parses its configuration and maps the caches of every font folder),
// and Qt would take it on the main thread at the first font, before the window can show.
// Once the application object exists, the same thread registers the game's own fonts while
// the main thread goes on with the start (accessibility, the claim on the game's folder).
// Started before the application object; wait() before the first font is asked for on the
// main thread: until then the main thread must ask for none, or it would keep what it found
// before the game's fonts were registered. Where fonts come from elsewhere (Windows), there
// is nothing to read ahead, and the registration runs at once where it is handed over.
class FontListPreload {
public:
    FontListPreload();
    ~FontListPreload();
    FontListPreload(const FontListPreload&) = delete;
    FontListPreload& operator=(const FontListPreload&) = delete;

    // Runs registration once the list is read: on the thread, or at once on the caller's
    // thread where there is no thread or after wait().
    void thenRegister(std::function<void()> registration);

    // Returns once the list is read and what was handed over has run; at once when it was,
    // or when there is nothing to wait for.
    void wait();

    // Ends the thread, once what it was doing is done; before the application object goes,
    // as a registration that ran there leaves Qt's data of the thread to clear away.
    void end();

private:
    void serve();

    std::mutex state;
    std::condition_variable changed;
    std::function<void()> registration;
    bool noMoreRegistrations = false;
    bool ready = false;
    bool ending = false;
    std::thread reader;
};

} // namespace velkaro
