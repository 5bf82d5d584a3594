// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace velkaro {

enum class KeyClass { Deletion, Digit, Discarded, Passed };

// What becomes of a key on the board: the one answer that the entry rules give, carried from
// the rule table through the game to the key filter and the window.
enum class KeyFate {
    Pass,              // the key goes on to the board
    Veto,              // no widget sees the key
    EmptyCellAndVeto,  // the current cell is emptied, and no widget sees the key
    VetoAndEndEditing, // no widget sees the key, and the cell editor closes
};

constexpr bool isVetoed(KeyFate fate) {
    return fate != KeyFate::Pass;
}

// The key is a virtual-key code (VirtualKeyCodes.h).
KeyClass classifyKey(std::int32_t keyCode);

// The entry rules as one decision over a key and the board's current cell. A press and a
// release of the same key are judged alike, so the decision does not ask which it is.
KeyFate decideKey(std::int32_t keyCode, bool currentGiven, bool currentEmpty);

} // namespace velkaro
