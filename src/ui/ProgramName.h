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
