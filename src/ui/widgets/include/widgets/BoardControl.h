// SPDX-FileCopyrightText: 2027 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include "board/Position.h"

#include <functional>
#include <string_view>

namespace velkaro {

// How the board view asks for a change of the board it shows: the view never writes the
// board itself, so that every edit meets the game's entry rules.
struct BoardControl {
    // The player typed this text into the cell's editor.
    std::function<void(Cell cell, std::string_view text)> enter;
    // The player chose another current cell.
    std::function<void(Cell cell)> select;
};

} // namespace velkaro
