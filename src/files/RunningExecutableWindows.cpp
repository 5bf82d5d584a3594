// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "files/RunningExecutable.h"

#include <string>
#include <windows.h>

namespace velkaro {

// The system's own form: a drive or share, backslashes, and the folder's name in UTF-16.
std::filesystem::path runningExecutable() {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) {
            return {};
        }
        if (length < name.size()) {
            name.resize(length);
            return std::filesystem::path(name);
        }
        name.resize(name.size() * 2);
    }
}

} // namespace velkaro
