// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include "board/Position.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <utility>

namespace velkaro {

// Reads a .sud file as a stream: the header line is skipped, the board line gives the cells.
// Only the state of the walk is kept, so a file of any size is read in constant memory, and
// reading stops as soon as the 81 cells are known.
class SudReader {
public:
    // Fills the buffer it is given with the file's next bytes and tells how many, 0 at the
    // end of the file; throws when the file cannot be read.
    using ReadSome = std::function<std::size_t(std::span<char>)>;

    // Reads a whole file, a block at a time, and stops as soon as the board is known. The
    // blocks are as large as the file said it was when it was opened, within bounds: a
    // typical file is read at once without a large buffer, and one that has grown since is
    // still read to its board.
    static Position read(const ReadSome& readSome, std::uint64_t fileSize);

    // Takes the next bytes of the file; returns true while more bytes are of use.
    bool feed(std::string_view bytes);
    bool wantsMore() const { return phase != Phase::Done; }
    const Position& position() const { return result; }
    // The board read so far, handed over without copying its 81 texts.
    Position takePosition() && { return std::move(result); }

private:
    enum class Phase { Header, BoardLine, Done };

    const char* skipBytesWithoutEffect(const char* next, const char* end) const;
    const char* takePlainCellCodes(const char* next, const char* end);
    void take(char byte);
    void endLine();
    void takeCellCode(char code);

    Phase phase = Phase::Header;
    bool pendingCarriageReturn = false;
    bool skippingRestOfLine = false;
    int cell = 0; // 0-based place in the board line, row by row
    Position result;
};

} // namespace velkaro
