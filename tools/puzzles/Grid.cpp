// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "Grid.h"

#include "Units.h"

namespace velkaro::puzzles {

// Converts boards between text lines, positions and plain digits, and checks them for repeated
// digits. Reading is lenient: whatever is not a single digit from 1 to 9 leaves its cell empty.
// Neither reader looks for clashes, so a caller that cares asks hasClash() afterwards.
Grid Grid::fromLine(std::string_view line) {
    Grid grid;
    // A short line leaves the remaining cells empty, and characters past the last cell are
    // ignored.
    for (int cell = 0; cell < CellCount && cell < static_cast<int>(line.size()); ++cell) {
        const char code = line[cell];
        if (code >= '1' && code <= '9') {
            grid.set(cell, code - '0');
        }
    }
    return grid;
}

Grid Grid::fromGivenCells(const Position& position) {
    Grid grid;
    for (int cell = 0; cell < CellCount; ++cell) {
        const std::string& text = position.texts[cell];
        if (position.given[cell] != 0 && text.size() == 1 && text[0] >= '1' && text[0] <= '9') {
            grid.set(cell, text[0] - '0');
        }
    }
    return grid;
}

int Grid::filledCount() const {
    int count = 0;
    for (const auto digit : digits) {
        count += digit != 0 ? 1 : 0;
    }
    return count;
}

bool Grid::hasClash() const {
    for (const Unit& unit : Units) {
        // Bit d stands for digit d, and the mask starts afresh for each unit: a first 5 sets 0x20,
        // a second one finds it set.
        unsigned seen = 0;
        for (const int cell : unit) {
            if (at(cell) == 0) {
                continue;
            }
            const unsigned bit = 1u << at(cell);
            if ((seen & bit) != 0) {
                return true;
            }
            seen |= bit;
        }
    }
    return false;
}

std::string Grid::toLine() const {
    std::string line;
    for (const auto digit : digits) {
        // An empty cell comes out as '0', which fromLine() reads back as empty.
        line += static_cast<char>('0' + digit);
    }
    return line;
}

Position Grid::toPuzzlePosition() const {
    Position position;
    for (int cell = 0; cell < CellCount; ++cell) {
        if (at(cell) != 0) {
            position.texts[cell] = std::string(1, static_cast<char>('0' + at(cell)));
            position.given[cell] = 1;
        }
    }
    return position;
}

} // namespace velkaro::puzzles
