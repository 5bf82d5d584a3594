// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "files/RunningExecutable.h"

namespace velkaro {

std::filesystem::path runningExecutable() {
#ifdef __linux__
    std::error_code error;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        return executable;
    }
#endif
    return {};
}

} // namespace velkaro
