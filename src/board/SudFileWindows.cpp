// The Windows side of SudFile. There the system's own sharing modes do what advisory locks
// do elsewhere, and its error codes are the ones the messages are keyed by.
#include "board/InOutError.h"
#include "board/SudFile.h"
#include "board/SudReader.h"
#include "board/SudWriter.h"

#include <array>
#include <random>
#include <string>
#include <utility>
#include <windows.h>

namespace velkaro {

namespace fs = std::filesystem;

namespace {

constexpr DWORD ChunkSize = 128 * 1024;
constexpr int TemporaryAttempts = 100;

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

InOutError errorOf(DWORD error) {
    switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return InOutError(InOutError::DiskFull);
    default:
        return InOutError(static_cast<int>(error));
    }
}

[[noreturn]] void fail() {
    throw errorOf(GetLastError());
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
        throw InOutError(InOutError::AccessDenied);
    }
    Handle existing(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!existing.isOpen()) {
        fail();
    }
    return existing;
}

struct TemporaryFile {
    fs::path path;
    Handle file;
};

TemporaryFile createTemporary(const fs::path& target, const std::string& prefix) {
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < TemporaryAttempts; ++attempt) {
        const fs::path candidate =
            folderOf(target) / (prefix + std::to_string(random() % 1000000000) + ".tmp");
        // No sharing: the clean-up of another save cannot remove it while it is written.
        HANDLE created = CreateFileW(candidate.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
        if (created != INVALID_HANDLE_VALUE) {
            return {candidate, Handle(created)};
        }
        if (GetLastError() != ERROR_FILE_EXISTS) {
            fail();
        }
    }
    fail();
}

// Temporary files of saves that were killed midway; one still open belongs to a save in
// progress in another program, and deleting it fails.
void removeAbandonedTemporaries(const fs::path& target, const std::string& prefix) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folderOf(target), error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0 && name.ends_with(".tmp")) {
            DeleteFileW(entry.path().c_str());
        }
    }
}

} // namespace

Position SudFile::read(const fs::path& path) {
    // Shared with other readers only: a program that holds the file open for writing
    // shuts us out with a sharing violation.
    const Handle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.isOpen()) {
        fail();
    }
    if (GetFileType(file.get()) != FILE_TYPE_DISK) {
        throw InOutError(InOutError::AccessDenied);
    }
    SudReader reader;
    std::array<char, ChunkSize> buffer{};
    while (reader.wantsMore()) {
        DWORD count = 0;
        if (!ReadFile(file.get(), buffer.data(), ChunkSize, &count, nullptr)) {
            fail();
        }
        if (count == 0) {
            break;
        }
        reader.feed(std::string_view(buffer.data(), count));
    }
    return reader.position();
}

std::string SudFile::temporaryPrefix(const fs::path& path) {
    return "." + path.filename().string() + ".";
}

void SudFile::write(const fs::path& path, const Position& position) {
    const std::string prefix = temporaryPrefix(path);
    Handle existing = holdExisting(path);
    TemporaryFile temporary = createTemporary(path, prefix);
    try {
        writeAll(temporary.file, formatSudFile(path.string(), position));
        if (!FlushFileBuffers(temporary.file.get()) || !temporary.file.close()) {
            fail();
        }
        existing.close();
        if (!MoveFileExW(temporary.path.c_str(), path.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            fail();
        }
    } catch (...) {
        temporary.file.close();
        DeleteFileW(temporary.path.c_str());
        throw;
    }
    removeAbandonedTemporaries(path, prefix);
}

} // namespace velkaro
