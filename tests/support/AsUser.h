#pragma once

#include <functional>
#include <grp.h>
#include <stdexcept>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace velkaro::testing {

// Two people on one machine: the player and someone else. Only root can act as either.
inline constexpr uid_t PlayerUid = 65534; // nobody
inline constexpr gid_t PlayerGid = 65534; // nogroup
inline constexpr uid_t OtherUid = 12345;
inline constexpr gid_t OtherGid = 12345;

// Runs the action in a child process that has become the given user, as setpriv would make
// it, and hands back what the action returned ("crashed" when it did not return).
inline std::string asUser(uid_t uid, gid_t gid, const std::function<std::string()>& action) {
    int channel[2];
    if (::pipe(channel) != 0) {
        throw std::runtime_error("pipe");
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        std::string result = "could not become the user";
        if (::setgroups(0, nullptr) == 0 && ::setresgid(gid, gid, gid) == 0 &&
            ::setresuid(uid, uid, uid) == 0) {
            try {
                result = action();
            } catch (const std::exception& error) {
                result = std::string("threw: ") + error.what();
            }
        }
        [[maybe_unused]] const ssize_t written = ::write(channel[1], result.data(), result.size());
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string result;
    char buffer[4096];
    ssize_t count = 0;
    while ((count = ::read(channel[0], buffer, sizeof buffer)) > 0) {
        result.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? result : "crashed";
}

} // namespace velkaro::testing
