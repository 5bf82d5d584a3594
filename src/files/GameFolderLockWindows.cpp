// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
// The Windows side of GameFolderLock: a named mutex, which the system destroys with the
// last handle to it, so with the process that made it.
#include "files/GameFolderLock.h"

#include <cstdint>
#include <system_error>
#include <windows.h>

namespace velkaro {

struct GameFolderLock::Held {
    struct HandleCloser {
        void operator()(HANDLE handle) const { ::CloseHandle(handle); }
    };
    std::unique_ptr<void, HandleCloser> mutex;
};

namespace {
std::string utf8Of(const std::wstring& name) {
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, name.data(), static_cast<int>(name.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, name.data(), static_cast<int>(name.size()), bytes.data(),
                          size, nullptr, nullptr);
    return bytes;
}

std::string upperUtf8(std::wstring name) {
    ::CharUpperBuffW(name.data(), static_cast<DWORD>(name.size()));
    return utf8Of(name);
}

// Mutex names take no backslash and are at most MAX_PATH long: the key is hashed into one.
// The player's folder is part of it, so that each player's games have a lock of their own.
std::wstring mutexNameOf(const std::string& key, const std::filesystem::path& playersFolder) {
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a
    for (const char byte : key + '\n' + upperUtf8(playersFolder.native())) {
        hash = (hash ^ static_cast<unsigned char>(byte)) * 1099511628211ull;
    }
    wchar_t digits[17] = {};
    for (int i = 15; i >= 0; --i, hash >>= 4) {
        digits[i] = L"0123456789abcdef"[hash & 0xf];
    }
    return L"Local\\io.github.velkaro.Velkaro-" + std::wstring(digits);
}
} // namespace

std::optional<GameFolderLock> GameFolderLock::tryTake(const std::filesystem::path& folder,
                                                      const std::filesystem::path& playersFolder) {
    const std::string key = keyOf(folder);
    if (key.empty()) {
        throw std::system_error(ERROR_PATH_NOT_FOUND, std::system_category(),
                                utf8Of(folder.native()));
    }
    HANDLE const handle = ::CreateMutexW(nullptr, FALSE, mutexNameOf(key, playersFolder).c_str());
    const DWORD error = ::GetLastError();
    if (handle == nullptr) {
        throw std::system_error(static_cast<int>(error), std::system_category(),
                                utf8Of(folder.native()));
    }
    auto held = std::make_unique<Held>();
    held->mutex.reset(handle);
    if (error == ERROR_ALREADY_EXISTS) {
        return std::nullopt;
    }
    return GameFolderLock(std::move(held));
}

std::string GameFolderLock::keyOf(const std::filesystem::path& folder) {
    // Windows compares names without regard to case; the full path, folded to one case, is
    // the folder.
    std::error_code error;
    const std::wstring name = std::filesystem::weakly_canonical(folder, error).native();
    if (error || name.empty()) {
        return {};
    }
    return upperUtf8(name);
}

GameFolderLock::GameFolderLock(std::unique_ptr<Held> held)
    : held(std::move(held)) {}
GameFolderLock::GameFolderLock(GameFolderLock&& other) noexcept = default;
GameFolderLock& GameFolderLock::operator=(GameFolderLock&& other) noexcept = default;
GameFolderLock::~GameFolderLock() = default;

} // namespace velkaro
