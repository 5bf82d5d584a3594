// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace velkaro {

// A failed file operation. The code is a Windows system error code, because the messages
// players know are keyed by those; errors of this platform are mapped onto them here and
// nowhere else.
class InOutError : public std::runtime_error {
public:
    static constexpr int FileNotFound = 2;
    static constexpr int PathNotFound = 3;
    static constexpr int TooManyOpenFiles = 4;
    static constexpr int AccessDenied = 5;
    static constexpr int SharingViolation = 32;
    static constexpr int DiskFull = 101;

    explicit InOutError(int code);

    // The error of a failed call on the given path, from the platform's errno.
    static InOutError fromErrno(int error, const std::filesystem::path& path);

    int code() const { return errorCode; }

private:
    InOutError(int code, std::string message);

    int errorCode;
};

} // namespace velkaro
