// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "input/KeyDecision.h"

#include "input/VirtualKeyCodes.h"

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
    {0, vk::Back - 1, KeyClass::Passed},                  // no key, the mouse buttons, Cancel
    {vk::Back, vk::Back, KeyClass::Deletion},             //
    {vk::Tab, vk::Space - 1, KeyClass::Passed},           // Tab, Return, modifiers, Escape, IME
    {vk::Space, vk::Space, KeyClass::Deletion},           //
    {vk::PageUp, vk::Home, KeyClass::Discarded},          // Page Up, Page Down, End, Home
    {vk::Left, vk::Down, KeyClass::Passed},               // the arrows
    {vk::Select, vk::Insert, KeyClass::Discarded},        // Select, Print, Print Screen, Insert
    {vk::Delete, vk::Delete, KeyClass::Deletion},         //
    {vk::Help, vk::Help, KeyClass::Discarded},            //
    {vk::Key0, vk::Key0, KeyClass::Deletion},             //
    {vk::Key1, vk::Key9, KeyClass::Digit},                //
    {vk::Key9 + 1, vk::Numpad0 - 1, KeyClass::Discarded}, // letters, Windows and Menu keys
    {vk::Numpad0, vk::Numpad0, KeyClass::Deletion},       //
    {vk::Numpad1, vk::Numpad9, KeyClass::Digit},          //
    {vk::Multiply, vk::Subtract, KeyClass::Discarded},    // keypad *, +, separator, -
    {vk::Decimal, vk::Decimal, KeyClass::Deletion},       //
    {vk::Divide, vk::Last, KeyClass::Discarded},          // keypad /, function keys, punctuation
}};

enum class CellState { Given, Filled, Empty };

constexpr int classCount = 4;
constexpr int stateCount = 3;

// Rows by key class, columns by the state of the current cell.
constexpr std::array<std::array<KeyFate, stateCount>, classCount> Fates{{
    // Deletion
    {KeyFate::Veto, KeyFate::EmptyCellAndVeto, KeyFate::Veto},
    // Digit
    {KeyFate::Veto, KeyFate::VetoAndEndEditing, KeyFate::Pass},
    // Discarded
    {KeyFate::Veto, KeyFate::Veto, KeyFate::Veto},
    // Passed
    {KeyFate::Pass, KeyFate::Pass, KeyFate::Pass},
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

KeyFate decideKey(std::int32_t keyCode, bool currentGiven, bool currentEmpty) {
    const auto keyClass = static_cast<int>(classifyKey(keyCode));
    const auto state = static_cast<int>(stateOf(currentGiven, currentEmpty));
    return Fates[keyClass][state];
}

} // namespace velkaro
