// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "files/RunningExecutable.h"

namespace velkaro {

// Linux names it in /proc; a system without that link does not say.
std::filesystem::path runningExecutable() {
    std::error_code error;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return {};
    }
    return executable;
}

} // namespace velkaro
