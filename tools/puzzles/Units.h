// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include "board/Position.h"

#include <array>

namespace velkaro::puzzles {

// Cells are numbered as the board numbers them (cellIndex), row by row, 0 to 80.
constexpr int rowOf(int cell) {
    return cellFromIndex(cell).row;
}
constexpr int columnOf(int cell) {
    return cellFromIndex(cell).col;
}
constexpr int boxOf(int cell) {
    return rowOf(cell) / 3 * 3 + columnOf(cell) / 3;
}
constexpr bool sees(int a, int b) {
    return a != b && (rowOf(a) == rowOf(b) || columnOf(a) == columnOf(b) || boxOf(a) == boxOf(b));
}

inline constexpr int UnitCount = 27;
using Unit = std::array<int, BoardSize>;

// Units 0 to 8 are the rows, 9 to 17 the columns, 18 to 26 the boxes.
constexpr std::array<Unit, UnitCount> makeUnits() {
    std::array<Unit, UnitCount> units{};
    for (int i = 0; i < BoardSize; ++i) {
        for (int j = 0; j < BoardSize; ++j) {
            units[i][j] = i * BoardSize + j;
            units[BoardSize + i][j] = j * BoardSize + i;
            units[2 * BoardSize + i][j] = (i / 3 * 3 + j / 3) * BoardSize + i % 3 * 3 + j % 3;
        }
    }
    return units;
}
inline constexpr std::array<Unit, UnitCount> Units = makeUnits();

inline constexpr int PeerCount = 20;
using Peers = std::array<int, PeerCount>;

constexpr std::array<Peers, CellCount> makePeers() {
    std::array<Peers, CellCount> peers{};
    for (int cell = 0; cell < CellCount; ++cell) {
        int next = 0;
        for (int other = 0; other < CellCount; ++other) {
            if (sees(cell, other)) {
                peers[cell][next++] = other;
            }
        }
    }
    return peers;
}
inline constexpr std::array<Peers, CellCount> PeersOf = makePeers();

} // namespace velkaro::puzzles
