// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "board/SudWriter.h"

namespace velkaro {

namespace {
constexpr std::string_view LineEnd = "\r\n";

// A text the line can carry cell for cell: one printable byte that is not the given mark.
// Anything else would shift every later cell when the file is read again, so it is
// written as an empty cell, which is also what the reader would make of it.
bool fitsOneCell(const std::string& text) {
    if (text.size() != 1) {
        return false;
    }
    const auto byte = static_cast<unsigned char>(text.front());
    return byte != '*' && byte >= 0x20 && byte != 0x7f;
}
} // namespace

std::string formatBoardLine(const Position& position) {
    std::string line;
    line.reserve(2 * CellCount);
    for (int index = 0; index < CellCount; ++index) {
        if (position.given[index] != 0) {
            line += '*';
        }
        const std::string& text = position.texts[index];
        line += fitsOneCell(text) ? text : std::string("0");
    }
    return line;
}

std::string formatSudFile(std::string_view savedPath, const Position& position) {
    std::string file = "Velkaro Savegame - (";
    // A folder's name may hold a line feed here; written as it is, it would end the header
    // early and the rest of the path would be read as the board line.
    for (const char byte : savedPath) {
        file += byte == '\n' ? '?' : byte;
    }
    file += ')';
    file += LineEnd;
    file += formatBoardLine(position);
    file += LineEnd;
    return file;
}

} // namespace velkaro
