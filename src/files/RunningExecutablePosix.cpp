// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "files/RunningExecutable.h"

#include <array>
#include <climits>
#include <unistd.h>

namespace velkaro {

// Linux names it in /proc; a system without that link does not say. Read with the system's
// own call: the C++ library's read_symlink first looks at the link's status and builds its
// name in pieces, code that nothing else at start-up runs.
std::filesystem::path runningExecutable() {
    std::array<char, PATH_MAX> name;
    const ssize_t length = ::readlink("/proc/self/exe", name.data(), name.size());
    // A name that fills the buffer may have been cut short.
    if (length <= 0 || static_cast<std::size_t>(length) >= name.size()) {
        return {};
    }
    return std::filesystem::path(name.data(), name.data() + length);
}

} // namespace velkaro
