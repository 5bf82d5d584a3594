// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
// The Windows side of SudFile. There the system's own sharing modes do what advisory locks
// do elsewhere, and its error codes are the ones the messages are keyed by.
#include "board/SudReader.h"
#include "board/SudWriter.h"
#include "files/FileError.h"
#include "files/SudFile.h"
#include "files/TemporaryNames.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <utility>
#include <windows.h>

namespace velkaro {

namespace fs = std::filesystem;

namespace {

// Closes a handle when it goes.
class Handle {
public:
    explicit Handle(HANDLE handle)
        : handle(handle) {}
    Handle(Handle&& other) noexcept
        : handle(std::exchange(other.handle, INVALID_HANDLE_VALUE)) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    Handle& operator=(Handle&&) = delete;
    ~Handle() { close(); }

    HANDLE get() const { return handle; }
    bool isOpen() const { return handle != INVALID_HANDLE_VALUE; }
    bool close() {
        if (!isOpen()) {
            return true;
        }
        const BOOL closed = CloseHandle(handle);
        handle = INVALID_HANDLE_VALUE;
        return closed != 0;
    }

private:
    HANDLE handle;
};

FileError errorOf(DWORD error) {
    switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return FileError(FileError::DiskFull);
    default:
        return FileError(static_cast<int>(error));
    }
}

[[noreturn]] void fail() {
    throw errorOf(GetLastError());
}

// Whatever goes wrong inside (a name that the code page cannot hold, say), the player
// reads one of the table's messages.
template <class Action> auto withTableMessages(Action&& action) {
    try {
        return action();
    } catch (const std::system_error& error) {
        throw errorOf(static_cast<DWORD>(error.code().value()));
    }
}

// The header names the path in single-byte text of the system's ANSI code page, as the
// system's own programs would write it, whichever C++ library was built in (MinGW's would
// write UTF-8). A character that the code page lacks becomes the code page's default
// character, as Windows' conversion has it, and never a look-alike of another letter.
std::string ansiText(const std::wstring& text) {
    if (text.empty()) {
        return {};
    }
    // UTF-8 as the code page (a Windows setting) takes no flags; it holds every character.
    const DWORD flags = GetACP() == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
    const int length = static_cast<int>(text.size());
    const int size =
        WideCharToMultiByte(CP_ACP, flags, text.data(), length, nullptr, 0, nullptr, nullptr);
    if (size <= 0) {
        fail();
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (WideCharToMultiByte(CP_ACP, flags, text.data(), length, bytes.data(), size, nullptr,
                            nullptr) != size) {
        fail();
    }
    return bytes;
}

fs::path folderOf(const fs::path& path) {
    const fs::path folder = path.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

void writeAll(const Handle& file, const std::string& bytes) {
    DWORD written = 0;
    if (!WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
        written != bytes.size()) {
        fail();
    }
}

// The file being replaced is held open against writers until the new one is in place. A
// read-only file stays protected although the new content would go in by a rename.
Handle holdExisting(const fs::path& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return Handle(INVALID_HANDLE_VALUE);
    }
    if ((attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
        throw FileError(FileError::AccessDenied);
    }
    const auto open = [&path](DWORD access) {
        return CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    };
    // Held with the right to delete it, so that a program that holds the file open without
    // letting it be replaced turns the save away here with a sharing violation, not the
    // rename later with a denied access. A file that the player may write but not delete
    // (in a folder that takes no new file) is held without that right, for the in-place
    // write.
    HANDLE held = open(GENERIC_READ | DELETE);
    if (held == INVALID_HANDLE_VALUE && GetLastError() == ERROR_ACCESS_DENIED) {
        held = open(GENERIC_READ);
    }
    Handle existing(held);
    if (!existing.isOpen()) {
        fail();
    }
    return existing;
}

struct TemporaryFile {
    fs::path path;
    Handle file;
};

// Empty when the folder takes no new file from this user.
std::optional<TemporaryFile> createTemporary(const fs::path& target, const std::string& prefix) {
    TemporaryNames names(prefix);
    for (int attempt = 0; attempt < TemporaryNames::Attempts; ++attempt) {
        const fs::path candidate = folderOf(target) / names.next();
        // No sharing: the clean-up of another save cannot remove it while it is written.
        HANDLE created = CreateFileW(candidate.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
        if (created != INVALID_HANDLE_VALUE) {
            return TemporaryFile{candidate, Handle(created)};
        }
        if (GetLastError() == ERROR_ACCESS_DENIED) {
            return std::nullopt;
        }
        if (GetLastError() != ERROR_FILE_EXISTS) {
            fail();
        }
    }
    fail();
}

bool seek(const Handle& file, LONGLONG offset) {
    LARGE_INTEGER position;
    position.QuadPart = offset;
    return SetFilePointerEx(file.get(), position, nullptr, FILE_BEGIN) != 0;
}

// The start of a file that an in-place save is about to cover, and the file's length.
struct CoveredBytes {
    std::string bytes;
    LONGLONG length = 0;
};

CoveredBytes readCovered(const Handle& file, std::size_t count) {
    CoveredBytes old;
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file.get(), &size)) {
        fail();
    }
    old.length = size.QuadPart;
    old.bytes.resize(static_cast<std::size_t>(std::min<LONGLONG>(LONGLONG(count), old.length)));
    DWORD got = 0;
    if (!ReadFile(file.get(), old.bytes.data(), static_cast<DWORD>(old.bytes.size()), &got,
                  nullptr) ||
        !seek(file, 0)) {
        fail();
    }
    old.bytes.resize(got);
    return old;
}

// After a failed write: the old bytes go back over the new ones, and a file that the new
// content made longer gets its old length back. The player is told of the first failure,
// so nothing here throws.
void putBack(const Handle& file, const CoveredBytes& old, std::size_t written) noexcept {
    DWORD ignored = 0;
    if (seek(file, 0)) {
        WriteFile(file.get(), old.bytes.data(), static_cast<DWORD>(old.bytes.size()), &ignored,
                  nullptr);
    }
    if (old.length < LONGLONG(written) && seek(file, old.length)) {
        SetEndOfFile(file.get());
    }
    FlushFileBuffers(file.get());
}

// For a file in a folder that takes no new file. The new content goes over the old from the
// start, and a write or flush that fails puts the old bytes back: a failed save leaves the
// old game whole. Only once the new content is on the disk is the file cut to the new length,
// so that no moment leaves it empty.
void writeInPlace(Handle& existing, const fs::path& path, const std::string& content) {
    existing.close();
    const Handle file(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.isOpen()) {
        fail();
    }
    const CoveredBytes old = readCovered(file, content.size());
    try {
        writeAll(file, content);
        if (!FlushFileBuffers(file.get())) {
            fail();
        }
    } catch (...) {
        putBack(file, old, content.size());
        throw;
    }
    // The new game is on the disk now. The reader never looks past its second line, so a
    // cut that fails leaves the new game all the same, and the save has succeeded.
    if (old.length > LONGLONG(content.size()) && SetEndOfFile(file.get())) {
        FlushFileBuffers(file.get());
    }
}

bool isPlainFile(const fs::path& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0;
}

// Temporary files of saves that were killed midway; one still open belongs to a save in
// progress in another program, and deleting it fails. Only plain files go, and nothing that
// goes wrong here is reported: the save itself is done.
void removeAbandonedTemporaries(const fs::path& target, const std::string& prefix) noexcept {
    try {
        const std::wstring widePrefix = fs::path(prefix).native();
        std::error_code error;
        fs::directory_iterator entry(folderOf(target), error);
        for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
            const fs::path& path = entry->path();
            if (TemporaryNames::isTemporary(path.filename().native(), widePrefix) &&
                isPlainFile(path)) {
                DeleteFileW(path.c_str());
            }
        }
    } catch (...) {
        // only memory can run out here, and what is left waits for the next save
    }
}

void writeFile(const fs::path& path, const Position& position, SudFile::Leftovers leftovers) {
    const std::string prefix = SudFile::temporaryPrefix(path);
    Handle existing = holdExisting(path);
    const std::string content = formatSudFile(ansiText(path.native()), position);
    std::optional<TemporaryFile> temporary = createTemporary(path, prefix);
    if (!temporary) {
        if (!existing.isOpen()) {
            throw FileError(FileError::AccessDenied);
        }
        writeInPlace(existing, path, content);
        return;
    }
    try {
        writeAll(temporary->file, content);
        if (!FlushFileBuffers(temporary->file.get()) || !temporary->file.close()) {
            fail();
        }
        existing.close();
        if (!MoveFileExW(temporary->path.c_str(), path.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            fail();
        }
    } catch (...) {
        temporary->file.close();
        DeleteFileW(temporary->path.c_str());
        throw;
    }
    if (leftovers == SudFile::Leftovers::Remove) {
        removeAbandonedTemporaries(path, prefix);
    }
}

Position readFile(const fs::path& path) {
    // Shared with other readers only: a program that holds the file open for writing
    // shuts us out with a sharing violation.
    const Handle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.isOpen()) {
        fail();
    }
    if (GetFileType(file.get()) != FILE_TYPE_DISK) {
        throw FileError(FileError::AccessDenied);
    }
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size)) {
        fail();
    }
    return SudReader::read(
        [&](std::span<char> buffer) {
            DWORD count = 0;
            if (!ReadFile(file.get(), buffer.data(), static_cast<DWORD>(buffer.size()), &count,
                          nullptr)) {
                fail();
            }
            return static_cast<std::size_t>(count);
        },
        static_cast<std::uint64_t>(size.QuadPart));
}

} // namespace

Position SudFile::read(const fs::path& path) {
    return withTableMessages([&] { return readFile(path); });
}

bool SudFile::isRegularFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

std::string SudFile::temporaryPrefix(const fs::path& path) {
    return TemporaryNames::prefixOf(path);
}

void SudFile::write(const fs::path& path, const Position& position, Leftovers leftovers) {
    withTableMessages([&] { writeFile(path, position, leftovers); });
}

} // namespace velkaro
