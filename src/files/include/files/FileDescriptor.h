// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <utility>

namespace velkaro {

// Owns an open file descriptor and closes it when it goes.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd)
        : descriptor(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept
        : descriptor(std::exchange(other.descriptor, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor();

    int get() const { return descriptor; }
    bool isOpen() const { return descriptor >= 0; }
    // Closes now and tells whether the close succeeded (a failed close can lose data).
    bool close();
    // Hands the descriptor to a new owner, such as a directory stream.
    int release() { return std::exchange(descriptor, -1); }

private:
    int descriptor = -1;
};

} // namespace velkaro
