// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace velkaro::testing {

// Another program that holds an advisory lock on a file until it is let go.
class LockHolder {
public:
    LockHolder(const std::filesystem::path& path, int operation) {
        int ready[2];
        if (::pipe(ready) != 0) {
            throw std::runtime_error("pipe");
        }
        child = ::fork();
        if (child == 0) {
            const int fd = ::open(path.c_str(), O_RDONLY);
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
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

private:
    pid_t child = -1;
};

} // namespace velkaro::testing
