// SPDX-FileCopyrightText: 2027 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "support/FailingFlock.h"

#include <cerrno>
#include <dlfcn.h>
#include <utility>

namespace {
int flockFailure = 0;
} // namespace

void velkaro::testing::failNextFlock(int error) {
    flockFailure = error;
}

// Takes the place of the C library's, for this program and the libraries it loads.
extern "C" int flock(int descriptor, int operation) {
    using Flock = int (*)(int, int);
    static const auto real = reinterpret_cast<Flock>(::dlsym(RTLD_NEXT, "flock"));
    if (flockFailure != 0) {
        errno = std::exchange(flockFailure, 0);
        return -1;
    }
    return real(descriptor, operation);
}
