// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <stdexcept>

#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace velkaro::testing {

// Another program that holds a file until it is let go: a reader lets other readers in,
// a writer nobody. On POSIX systems it is another process with an advisory lock (flock);
// on Windows the file held open with the matching share mode, which shuts out this
// process as much as any other.
class LockHolder {
public:
    enum class Mode { Reader, Writer };

#ifdef _WIN32
    LockHolder(const std::filesystem::path& path, Mode mode)
        : handle(CreateFileW(path.c_str(), GENERIC_READ, mode == Mode::Reader ? FILE_SHARE_READ : 0,
                             nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {
        if (handle == INVALID_HANDLE_VALUE) {
            throw std::runtime_error("the holder could not open the file");
        }
    }
    ~LockHolder() {
        CloseHandle(handle);
    }
#else
    LockHolder(const std::filesystem::path& path, Mode mode) {
        int ready[2];
        if (::pipe(ready) != 0) {
            throw std::runtime_error("pipe");
        }
        child = ::fork();
        if (child == 0) {
            const int fd = ::open(path.c_str(), O_RDONLY);
            const int operation = mode == Mode::Reader ? LOCK_SH : LOCK_EX;
            char ok = (fd >= 0 && ::flock(fd, operation) == 0) ? 1 : 0;
            [[maybe_unused]] auto written = ::write(ready[1], &ok, 1);
            ::pause();
            ::_exit(0);
        }
        ::close(ready[1]);
        char ok = 0;
        const bool told = ::read(ready[0], &ok, 1) == 1;
        ::close(ready[0]);
        if (!told || ok != 1) {
            throw std::runtime_error("the lock holder could not lock");
        }
    }
    ~LockHolder() {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
#endif
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

private:
#ifdef _WIN32
    HANDLE handle;
#else
    pid_t child = -1;
#endif
};

} // namespace velkaro::testing
