// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "files/InOutError.h"

#include <array>
#include <cerrno>
#include <string_view>
#include <system_error>

namespace velkaro {

namespace {
// Builds exceptions from error numbers, with a text the player can read. fromErrno translates an
// errno into one of the class's codes, and the one-argument constructor looks up the message for
// it. The two tables are joined only by those code numbers.
struct CodeMessage {
    int code;
    std::string_view message;
};

// Keyed by plain numbers, while ErrnoCodes uses the class's constants: if a constant changes
// without its row here, its errors fall back to "I/O error" and the number.
constexpr std::array<CodeMessage, 7> Messages{{
    {2, "File not found"},
    {3, "Invalid filename"},
    {4, "Too many open files"},
    {5, "File access denied"},
    {100, "Read beyond end of file"},
    {101, "Disk full"},
    {106, "Invalid numeric input"},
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
    {ENOENT, InOutError::FileNotFound},
    {ENOTDIR, InOutError::PathNotFound},
    {ENAMETOOLONG, InOutError::PathNotFound},
    {ELOOP, InOutError::PathNotFound},
    {EMFILE, InOutError::TooManyOpenFiles},
    {ENFILE, InOutError::TooManyOpenFiles},
    {EACCES, InOutError::AccessDenied},
    {EPERM, InOutError::AccessDenied},
    {EROFS, InOutError::AccessDenied},
    {EISDIR, InOutError::AccessDenied},
    {ENOSPC, InOutError::DiskFull},
#ifdef EDQUOT
    {EDQUOT, InOutError::DiskFull},
#endif
    {EFBIG, InOutError::DiskFull},
});

// An empty parent, as in a bare file name, means the current folder and is not missing. The
// error_code overload keeps the check from throwing while another error is being reported.
bool folderMissing(const std::filesystem::path& path) {
    std::error_code ignored;
    const auto folder = path.parent_path();
    return !folder.empty() && !std::filesystem::is_directory(folder, ignored);
}
} // namespace

InOutError::InOutError(int code)
    : InOutError(code, messageFor(code)) {}

// Takes the text as given, without the table. On Linux an unmapped EIO is 5, and fromErrno uses
// this constructor so that it reads "I/O error 5", not "File access denied".
InOutError::InOutError(int code, std::string message)
    : std::runtime_error(std::move(message))
    , errorCode(code) {}

InOutError InOutError::fromErrno(int error, const std::filesystem::path& path) {
    if (error == EWOULDBLOCK) {
        // only our non-blocking locks fail this way: another program holds the file
        return InOutError(SharingViolation);
    }
    for (const auto& entry : ErrnoCodes) {
        if (entry.error == error) {
            // Only here does the path matter: a missing file in a missing folder is reported as
            // the folder's fault.
            if (entry.code == FileNotFound && folderMissing(path)) {
                return InOutError(PathNotFound);
            }
            return InOutError(entry.code);
        }
    }
    // An unmapped error keeps this platform's own number, even where it equals a code of
    // the table above.
    return InOutError(error, "I/O error " + std::to_string(error));
}

} // namespace velkaro
