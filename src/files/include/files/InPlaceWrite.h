// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace velkaro {

// An open file as a save that writes over it in place needs it. Each call does its one
// system call (retried where the system was interrupted) and throws the FileError that the
// player reads when the system refuses it.
class InPlaceFile {
public:
    virtual ~InPlaceFile() = default;

    virtual std::uint64_t size() = 0;
    // Reads from the offset into the buffer; how many bytes came, none at the end of the file.
    virtual std::size_t readAt(std::span<char> buffer, std::uint64_t offset) = 0;
    // Writes from the offset; how many of the bytes went in, at least one.
    virtual std::size_t writeAt(std::string_view bytes, std::uint64_t offset) = 0;
    // Returns once what was written is on the disk.
    virtual void flush() = 0;
    // Makes the file the given length.
    virtual void cut(std::uint64_t length) = 0;

protected:
    InPlaceFile() = default;
    InPlaceFile(const InPlaceFile&) = default;
    InPlaceFile& operator=(const InPlaceFile&) = default;
};

// Writes the content over the file from its start, for a folder that takes no new file. The
// bytes it covers are read first, and no more of them: a write or flush that fails puts them
// back and gives the file its old length, and the player reads that first failure, so that a
// failed save leaves the old game whole. Only once the new content is on the disk is a
// longer old file cut to the new length, so that no moment leaves it short.
void writeInPlace(InPlaceFile& file, std::string_view content);

} // namespace velkaro
