// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace velkaro {

// The program's name, as its windows, boxes and header show it.
class ProgramName {
public:
    static constexpr const char* Latin1 = "Velkaro";

    static QString text() { return QString::fromLatin1(Latin1); }
};

} // namespace velkaro
