// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
// The Windows side of SudFile. There the system's own sharing modes do what advisory locks
// do elsewhere, and its error codes are the ones the messages are keyed by.
#include "board/SudReader.h"
#include "board/SudWriter.h"
#include "files/FileError.h"
#include "files/InPlaceWrite.h"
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

bool seek(const Handle& file, std::uint64_t offset) {
    LARGE_INTEGER position;
    position.QuadPart = static_cast<LONGLONG>(offset);
    return SetFilePointerEx(file.get(), position, nullptr, FILE_BEGIN) != 0;
}

// The calls of an in-place save, on the handle of the file being replaced.
class HandleInPlace final : public InPlaceFile {
public:
    explicit HandleInPlace(const Handle& file)
        : file(file) {}

    std::uint64_t size() override {
        LARGE_INTEGER length;
        if (!GetFileSizeEx(file.get(), &length)) {
            fail();
        }
        return static_cast<std::uint64_t>(length.QuadPart);
    }

    std::size_t readAt(std::span<char> buffer, std::uint64_t offset) override {
        DWORD got = 0;
        if (!seek(file, offset) ||
            !ReadFile(file.get(), buffer.data(), callSize(buffer.size()), &got, nullptr)) {
            fail();
        }
        return got;
    }

    std::size_t writeAt(std::string_view bytes, std::uint64_t offset) override {
        DWORD written = 0;
        if (!seek(file, offset) ||
            !WriteFile(file.get(), bytes.data(), callSize(bytes.size()), &written, nullptr) ||
            written == 0) {
            fail();
        }
        return written;
    }

    void flush() override {
        if (!FlushFileBuffers(file.get())) {
            fail();
        }
    }

    void cut(std::uint64_t length) override {
        if (!seek(file, length) || !SetEndOfFile(file.get())) {
            fail();
        }
    }

private:
    // One call moves at most what a DWORD counts; the caller asks again for the rest.
    static DWORD callSize(std::size_t size) {
        return static_cast<DWORD>(std::min<std::size_t>(size, MAXDWORD));
    }

    const Handle& file;
};

// For a file in a folder that takes no new file: opened once more, now for writing too, and
// shared with readers only.
void saveInPlace(Handle& existing, const fs::path& path, const std::string& content) {
    existing.close();
    const Handle file(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.isOpen()) {
        fail();
    }
    HandleInPlace inPlace(file);
    writeInPlace(inPlace, content);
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
        saveInPlace(existing, path, content);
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
