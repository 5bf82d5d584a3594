// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace velkaro {

// A failed file operation, with the message the player reads. The codes below key the
// messages players know. The first five are the Windows system error codes of those
// failures; ReadBeyondEnd, DiskFull and InvalidNumericInput are numbers of the program's
// own, onto which the platforms' errors are mapped (Windows' own disk-full code, 112,
// among them). Errors of a platform are mapped here and in the platform's file code and
// nowhere else; an error that no code names keeps the platform's own number and reads
// "I/O error" and that number.
class FileError : public std::runtime_error {
public:
    static constexpr int FileNotFound = 2;
    static constexpr int PathNotFound = 3;
    static constexpr int TooManyOpenFiles = 4;
    static constexpr int AccessDenied = 5;
    static constexpr int SharingViolation = 32;
    static constexpr int ReadBeyondEnd = 100;
    static constexpr int DiskFull = 101;
    static constexpr int InvalidNumericInput = 106;

    explicit FileError(int code);

    // The error of a failed call on the given path, from the platform's errno.
    static FileError fromErrno(int error, const std::filesystem::path& path);

    int code() const { return errorCode; }

private:
    FileError(int code, std::string message);

    int errorCode;
};

} // namespace velkaro
