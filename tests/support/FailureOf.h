// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include "files/FileError.h"

#include <string>
#include <utility>

namespace velkaro::testing {

// The message that the error report starts from, or "" when the call succeeded.
template <class Call> std::string failureOf(Call&& call) {
    try {
        std::forward<Call>(call)();
    } catch (const FileError& error) {
        return error.what();
    }
    return "";
}

} // namespace velkaro::testing
