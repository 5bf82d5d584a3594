// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include "board/Position.h"

#include <string>
#include <string_view>

namespace velkaro {

// The board line: one cell code per cell, row by row, "*" before a given cell.
std::string formatBoardLine(const Position& position);

// The whole file: a header naming the path it was saved to, then the board line.
std::string formatSudFile(std::string_view savedPath, const Position& position);

} // namespace velkaro
