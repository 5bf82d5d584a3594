// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
// The Windows side of GameFolderLock: a named mutex, which the system destroys with the
// last handle to it, so with the process that made it.
#include "files/GameFolderLock.h"

#include <cstdint>
#include <cwctype>
#include <system_error>
#include <windows.h>

namespace velkaro {

namespace {
// Mutex names take no backslash and are at most MAX_PATH long: the key is hashed into one.
std::wstring mutexNameOf(const std::string& key) {
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a
    for (const char byte : key) {
        hash = (hash ^ static_cast<unsigned char>(byte)) * 1099511628211ull;
    }
    wchar_t digits[17] = {};
    for (int i = 15; i >= 0; --i, hash >>= 4) {
        digits[i] = L"0123456789abcdef"[hash & 0xf];
    }
    return L"Local\\io.github.velkaro.Velkaro-" + std::wstring(digits);
}
} // namespace

void GameFolderLock::HandleCloser::operator()(void* handle) const {
    ::CloseHandle(handle);
}

std::optional<GameFolderLock> GameFolderLock::tryTake(const std::filesystem::path& folder) {
    GameFolderLock lock;
    const std::string key = keyOf(folder);
    if (key.empty()) {
        return lock;
    }
    HANDLE const handle = ::CreateMutexW(nullptr, FALSE, mutexNameOf(key).c_str());
    const DWORD error = ::GetLastError();
    if (handle == nullptr) {
        // An object of that name that we may not open is another player's game.
        return error == ERROR_ACCESS_DENIED ? std::nullopt : std::optional(std::move(lock));
    }
    lock.mutex.reset(handle);
    if (error == ERROR_ALREADY_EXISTS) {
        return std::nullopt;
    }
    return lock;
}

std::string GameFolderLock::keyOf(const std::filesystem::path& folder) {
    // Windows compares names without regard to case; the full path, folded to one case, is
    // the folder.
    std::error_code error;
    std::wstring name = std::filesystem::weakly_canonical(folder, error).native();
    if (error || name.empty()) {
        return {};
    }
    ::CharUpperBuffW(name.data(), static_cast<DWORD>(name.size()));
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, name.data(), static_cast<int>(name.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string key(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, name.data(), static_cast<int>(name.size()), key.data(), size,
                          nullptr, nullptr);
    return key;
}

bool GameFolderLock::holdsTheFolder() const {
    return mutex != nullptr;
}

} // namespace velkaro
