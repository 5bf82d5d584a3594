// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace velkaro {

// The program's name, as its windows, boxes and header show it.
namespace ProgramName {

inline constexpr const char* Latin1 = "Velkaro";

inline QString text() {
    return QString::fromLatin1(Latin1);
}

} // namespace ProgramName

} // namespace velkaro
