// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace velkaro {

// Whether a key went down or up. The key itself is a Windows virtual-key code: those are
// the key codes of the entry rules on every platform, and the Qt side translates its key
// events to them.
enum class KeyMessage { KeyDown, KeyUp, Other };

enum class KeyClass { Deletion, Digit, Discarded, Passed };

enum class KeyAction {
    Pass,
    Discard,
    EmptyCellThenDiscard,
    DiscardThenEndEditing,
};

KeyClass classifyKey(std::int32_t keyCode);

// The entry rules as one decision over the message, its key and the board's current cell.
KeyAction decideKey(KeyMessage message, std::int32_t keyCode, bool currentGiven, bool currentEmpty);

} // namespace velkaro
