// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "files/RunningExecutable.h"

#ifdef _WIN32
#include <string>
#include <windows.h>
#endif

namespace velkaro {

std::filesystem::path runningExecutable() {
#ifdef __linux__
    std::error_code error;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        return executable;
    }
#elif defined(_WIN32)
    // The system's own form: a drive or share, backslashes, and the folder's name in UTF-16.
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) {
            break;
        }
        if (length < name.size()) {
            name.resize(length);
            return std::filesystem::path(name);
        }
        name.resize(name.size() * 2);
    }
#endif
    return {};
}

} // namespace velkaro
