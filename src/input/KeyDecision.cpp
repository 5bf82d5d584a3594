// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "input/KeyDecision.h"

#include <array>

namespace velkaro {

namespace {

struct KeyRange {
    std::int32_t first;
    std::int32_t last;
    KeyClass keyClass;
};

// Every code from 0 to 255, in order; codes outside are no virtual keys and pass.
constexpr std::array<KeyRange, 17> KeyClasses{{
    {0, 7, KeyClass::Passed},        // no key, the mouse buttons, VK_CANCEL
    {8, 8, KeyClass::Deletion},      // VK_BACK
    {9, 31, KeyClass::Passed},       // Tab, Return, modifiers, Pause, Caps Lock, Escape, IME
    {32, 32, KeyClass::Deletion},    // VK_SPACE
    {33, 36, KeyClass::Discarded},   // Page Up, Page Down, End, Home
    {37, 40, KeyClass::Passed},      // the arrows
    {41, 45, KeyClass::Discarded},   // Select, Print, Execute, Print Screen, Insert
    {46, 46, KeyClass::Deletion},    // VK_DELETE
    {47, 47, KeyClass::Discarded},   // VK_HELP
    {48, 48, KeyClass::Deletion},    // 0 of the main keyboard
    {49, 57, KeyClass::Digit},       // 1 to 9 of the main keyboard
    {58, 95, KeyClass::Discarded},   // letters, the Windows and menu keys, Sleep
    {96, 96, KeyClass::Deletion},    // VK_NUMPAD0
    {97, 105, KeyClass::Digit},      // VK_NUMPAD1 to VK_NUMPAD9
    {106, 109, KeyClass::Discarded}, // keypad *, +, separator, -
    {110, 110, KeyClass::Deletion},  // VK_DECIMAL
    {111, 255, KeyClass::Discarded}, // keypad /, function keys, punctuation, media keys
}};

enum class CellState { Given, Filled, Empty };

constexpr int classCount = 4;
constexpr int stateCount = 3;

// Rows by key class, columns by the state of the current cell.
constexpr std::array<std::array<KeyAction, stateCount>, classCount> Actions{{
    // Deletion
    {KeyAction::Discard, KeyAction::EmptyCellThenDiscard, KeyAction::Discard},
    // Digit
    {KeyAction::Discard, KeyAction::DiscardThenEndEditing, KeyAction::Pass},
    // Discarded
    {KeyAction::Discard, KeyAction::Discard, KeyAction::Discard},
    // Passed
    {KeyAction::Pass, KeyAction::Pass, KeyAction::Pass},
}};

CellState stateOf(bool given, bool empty) {
    if (given) {
        return CellState::Given;
    }
    return empty ? CellState::Empty : CellState::Filled;
}

} // namespace

KeyClass classifyKey(std::int32_t keyCode) {
    for (const auto& range : KeyClasses) {
        if (keyCode >= range.first && keyCode <= range.last) {
            return range.keyClass;
        }
    }
    return KeyClass::Passed;
}

KeyAction decideKey(KeyMessage message, std::int32_t keyCode, bool currentGiven,
                    bool currentEmpty) {
    if (message == KeyMessage::Other) {
        return KeyAction::Pass;
    }
    const auto keyClass = static_cast<int>(classifyKey(keyCode));
    const auto state = static_cast<int>(stateOf(currentGiven, currentEmpty));
    return Actions[keyClass][state];
}

} // namespace velkaro
