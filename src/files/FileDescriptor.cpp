// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "files/FileDescriptor.h"

#include <unistd.h>

namespace velkaro {

// Owns one POSIX descriptor, with -1 meaning none: a move leaves the source at -1, and assignment
// and destruction both close what was held.
FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        close();
        descriptor = std::exchange(other.descriptor, -1);
    }
    return *this;
}

FileDescriptor::~FileDescriptor() {
    close();
}

bool FileDescriptor::close() {
    if (descriptor < 0) {
        return true;
    }
    // The member is -1 before the call, so a failed close is not tried again.
    const int result = ::close(std::exchange(descriptor, -1));
    return result == 0;
}

} // namespace velkaro
