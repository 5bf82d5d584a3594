// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace velkaro {

// Whether a key went down or up. The key itself is a virtual-key code (VirtualKeyCodes.h).
enum class KeyPhase { Press, Release };

enum class KeyClass { Deletion, Digit, Discarded, Passed };

enum class KeyAction {
    Pass,
    Discard,
    EmptyCellThenDiscard,
    DiscardThenEndEditing,
};

KeyClass classifyKey(std::int32_t keyCode);

// The entry rules as one decision over a key and the board's current cell. A press and a
// release of the same key are judged alike.
KeyAction decideKey(KeyPhase phase, std::int32_t keyCode, bool currentGiven, bool currentEmpty);

} // namespace velkaro
