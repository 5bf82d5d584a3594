// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "board/SudReader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace velkaro {

namespace {
constexpr char CarriageReturn = '\r';
constexpr char LineFeed = '\n';
// A Ctrl-Z was the end-of-file mark of old text files; it cuts its line short.
constexpr char CtrlZ = '\x1a';
constexpr char GivenMark = '*';
// As large as the blocks cat reads in: a huge file then costs no more system calls than a copy.
constexpr std::size_t LargestBlock = 128 * 1024;
// Room for the header of a save in a deep folder and the board line after it in one read.
constexpr std::size_t SmallestBlock = 4 * 1024;

// The first byte at or after next that is not a given mark. Long runs are compared against
// a block of marks, which the C library does many bytes at a time.
const char* skipGivenMarks(const char* next, const char* end) {
    static const std::array<char, 4096> marks = [] {
        std::array<char, 4096> block{};
        block.fill(GivenMark);
        return block;
    }();
    while (std::size_t(end - next) >= marks.size() &&
           std::memcmp(next, marks.data(), marks.size()) == 0) {
        next += marks.size();
    }
    while (next != end && *next == GivenMark) {
        ++next;
    }
    return next;
}
} // namespace

bool SudReader::feed(std::string_view bytes) {
    const char* next = bytes.data();
    const char* const end = next + bytes.size();
    while (next != end && phase != Phase::Done) {
        next = takePlainCellCodes(next, end);
        if (next == end || phase == Phase::Done) {
            break;
        }
        next = skipBytesWithoutEffect(next, end);
        if (next != end) {
            take(*next++);
        }
    }
    return wantsMore();
}

// A hostile file can be huge, so the bytes that cannot change the board are passed over in
// bulk rather than one by one: in the header, or in a line cut short by Ctrl-Z, only the line
// feed counts (a carriage return matters only before a line feed, which ends the line
// anyway); and of a run of given marks only the first one does.
const char* SudReader::skipBytesWithoutEffect(const char* next, const char* end) const {
    if (pendingCarriageReturn) {
        return next;
    }
    if (phase == Phase::Header || skippingRestOfLine) {
        const void* lineFeed = std::memchr(next, LineFeed, std::size_t(end - next));
        return lineFeed != nullptr ? static_cast<const char*>(lineFeed) : end;
    }
    if (*next == GivenMark) {
        return skipGivenMarks(next, end) - 1;
    }
    return next;
}

// The board line is mostly cell codes and single given marks, which need none of the line-end
// and Ctrl-Z states: those are taken here in one loop, up to the first byte that may change
// the state or a run of marks, which is passed over in bulk.
const char* SudReader::takePlainCellCodes(const char* next, const char* end) {
    if (phase != Phase::BoardLine || pendingCarriageReturn || skippingRestOfLine) {
        return next;
    }
    for (; next != end && phase == Phase::BoardLine; ++next) {
        const char code = *next;
        if (code == CarriageReturn || code == LineFeed || code == CtrlZ ||
            (code == GivenMark && next + 1 != end && next[1] == GivenMark)) {
            break;
        }
        takeCellCode(code);
    }
    return next;
}

void SudReader::take(char byte) {
    if (pendingCarriageReturn) {
        pendingCarriageReturn = false;
        if (byte == LineFeed) {
            endLine();
            return;
        }
        // A carriage return without a line feed after it is dropped; the byte counts as usual.
    }
    if (byte == CarriageReturn) {
        pendingCarriageReturn = true;
    } else if (byte == LineFeed) {
        endLine();
    } else if (skippingRestOfLine) {
        // the rest of a line cut by Ctrl-Z is not read
    } else if (byte == CtrlZ) {
        skippingRestOfLine = true;
    } else if (phase == Phase::BoardLine) {
        takeCellCode(byte);
    }
}

void SudReader::endLine() {
    skippingRestOfLine = false;
    phase = phase == Phase::Header ? Phase::BoardLine : Phase::Done;
}

void SudReader::takeCellCode(char code) {
    if (code == GivenMark) {
        result.given[cell] = 1;
        return;
    }
    if (code >= '1' && code <= '9') {
        result.texts[cell].assign(1, code);
    }
    if (++cell == CellCount) {
        phase = Phase::Done;
    }
}

Position SudReader::read(const ReadSome& readSome, std::uint64_t fileSize) {
    SudReader reader;
    const std::size_t blockSize =
        std::size_t(std::clamp<std::uint64_t>(fileSize, SmallestBlock, LargestBlock));
    // Not filled first: the reader looks at no byte that the read did not write.
    const auto block = std::make_unique_for_overwrite<char[]>(blockSize);
    const std::span<char> buffer(block.get(), blockSize);
    while (reader.wantsMore()) {
        const std::size_t count = readSome(buffer);
        if (count == 0) {
            break;
        }
        reader.feed(std::string_view(block.get(), count));
    }
    return std::move(reader).takePosition();
}

} // namespace velkaro
