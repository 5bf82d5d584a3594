// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include "support/OutputOfChild.h"

#include <functional>
#include <grp.h>
#include <string>
#include <sys/types.h>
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
    return outputOfChild([&] {
               if (::setgroups(0, nullptr) != 0 || ::setresgid(gid, gid, gid) != 0 ||
                   ::setresuid(uid, uid, uid) != 0) {
                   return std::string("could not become the user");
               }
               try {
                   return action();
               } catch (const std::exception& error) {
                   return std::string("threw: ") + error.what();
               }
           })
        .value_or("crashed");
}

} // namespace velkaro::testing
