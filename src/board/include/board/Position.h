// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace velkaro {

inline constexpr int BoardSize = 9;
inline constexpr int CellCount = BoardSize * BoardSize;

// The cell stores are column-major: the nine cells of one column lie together.
constexpr int cellIndex(int col, int row) {
    return col * BoardSize + row;
}

// Everything a .sud file carries: the cell texts and the given marks. Cell texts are byte
// strings; the empty string is an empty cell.
struct Position {
    std::array<std::string, CellCount> texts{};
    std::array<std::uint8_t, CellCount> given{};

    bool operator==(const Position&) const = default;
};

} // namespace velkaro
