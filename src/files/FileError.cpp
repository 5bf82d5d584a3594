// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "files/FileError.h"

#include <array>
#include <cerrno>
#include <string_view>
#include <system_error>

namespace velkaro {

namespace {
// Turns system error numbers into exceptions with a text for the player. fromErrno looks an errno
// up in ErrnoCodes to get a code, and the one-argument constructor then finds that code's text
// through messageFor. An errno missing from ErrnoCodes skips the message table and keeps its own
// number.
struct CodeMessage {
    int code;
    std::string_view message;
};

constexpr std::array<CodeMessage, 7> Messages{{
    {FileError::FileNotFound, "File not found"},
    {FileError::PathNotFound, "Invalid filename"},
    {FileError::TooManyOpenFiles, "Too many open files"},
    {FileError::AccessDenied, "File access denied"},
    {FileError::ReadBeyondEnd, "Read beyond end of file"},
    {FileError::DiskFull, "Disk full"},
    {FileError::InvalidNumericInput, "Invalid numeric input"},
}};

std::string messageFor(int code) {
    for (const auto& entry : Messages) {
        if (entry.code == code) {
            return std::string(entry.message);
        }
    }
    return "I/O error " + std::to_string(code);
}

struct ErrnoCode {
    int error;
    int code;
};

constexpr auto ErrnoCodes = std::to_array<ErrnoCode>({
    {ENOENT, FileError::FileNotFound},
    {ENOTDIR, FileError::PathNotFound},
    {ENAMETOOLONG, FileError::PathNotFound},
    {ELOOP, FileError::PathNotFound},
    {EMFILE, FileError::TooManyOpenFiles},
    {ENFILE, FileError::TooManyOpenFiles},
    {EACCES, FileError::AccessDenied},
    {EPERM, FileError::AccessDenied},
    {EROFS, FileError::AccessDenied},
    {EISDIR, FileError::AccessDenied},
    {ENOSPC, FileError::DiskFull},
#ifdef EDQUOT
    {EDQUOT, FileError::DiskFull},
#endif
    {EFBIG, FileError::DiskFull},
});

// ENOENT does not say which part of a path was missing, so the parent is checked. For "a/b" that
// is "a"; a bare "b" has an empty parent and counts as present. A query that fails counts as
// missing, because is_directory then returns false instead of throwing.
bool folderMissing(const std::filesystem::path& path) {
    std::error_code ignored;
    const auto folder = path.parent_path();
    return !folder.empty() && !std::filesystem::is_directory(folder, ignored);
}
} // namespace

FileError::FileError(int code)
    : FileError(code, messageFor(code)) {}

FileError::FileError(int code, std::string message)
    : std::runtime_error(std::move(message))
    , errorCode(code) {}

// The path is consulted only for errors that map to FileNotFound; it does not appear in the
// message.
FileError FileError::fromErrno(int error, const std::filesystem::path& path) {
    if (error == EWOULDBLOCK) {
        // only our non-blocking locks fail this way: another program holds the file
        return FileError(SharingViolation);
    }
    for (const auto& entry : ErrnoCodes) {
        if (entry.error == error) {
            // ENOENT on "a/b" becomes PathNotFound when "a" is no folder, and stays FileNotFound
            // when it is one.
            if (entry.code == FileNotFound && folderMissing(path)) {
                return FileError(PathNotFound);
            }
            return FileError(entry.code);
        }
    }
    // An unmapped error keeps this platform's own number, even where it equals a code of
    // the table above.
    return FileError(error, "I/O error " + std::to_string(error));
}

} // namespace velkaro
