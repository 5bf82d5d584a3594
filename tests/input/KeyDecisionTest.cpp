// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "input/KeyDecision.h"

#include "input/VirtualKeyCodes.h"

#include <gtest/gtest.h>

using namespace velkaro;

// Checks the two steps that settle what a key does in the grid. classifyKey sorts a key code into
// passed, deletion, digit or discarded; decideKey takes the code and the state of the current cell
// and gives the key's fate. Both are called as plain functions, with no board or window behind
// them.
TEST(KeyDecision, ClassesAtTheirBorders) {
    const struct {
        // A plain int, so that codes beyond the key range can be tried as well. They have to pass,
        // not wrap round: the low byte of 70000 alone would be 112.
        int code;
        KeyClass keyClass;
    } cases[] = {
        {-1, KeyClass::Passed},
        {0, KeyClass::Passed},
        {vk::Back - 1, KeyClass::Passed},
        {vk::Back, KeyClass::Deletion},
        {vk::Tab, KeyClass::Passed},
        {vk::Return, KeyClass::Passed},
        {vk::Escape, KeyClass::Passed},
        {vk::Space - 1, KeyClass::Passed},
        {vk::Space, KeyClass::Deletion},
        {vk::PageUp, KeyClass::Discarded},
        {vk::Home, KeyClass::Discarded},
        {vk::Left, KeyClass::Passed},
        {vk::Down, KeyClass::Passed},
        {vk::Select, KeyClass::Discarded},
        {vk::Insert, KeyClass::Discarded},
        {vk::Delete, KeyClass::Deletion},
        {vk::Help, KeyClass::Discarded},
        {vk::Key0, KeyClass::Deletion},
        {vk::Key1, KeyClass::Digit},
        {vk::Key9, KeyClass::Digit},
        {vk::Key9 + 1, KeyClass::Discarded},
        {vk::letter('A'), KeyClass::Discarded},
        {vk::Sleep, KeyClass::Discarded},
        {vk::Numpad0, KeyClass::Deletion},
        {vk::Numpad1, KeyClass::Digit},
        {vk::Numpad9, KeyClass::Digit},
        {vk::Multiply, KeyClass::Discarded},
        {vk::Subtract, KeyClass::Discarded},
        {vk::Decimal, KeyClass::Deletion},
        {vk::Divide, KeyClass::Discarded},
        {vk::functionKey(2), KeyClass::Discarded},
        {vk::Last, KeyClass::Discarded},
        {256, KeyClass::Passed},
        {70000, KeyClass::Passed},
        {INT32_MIN, KeyClass::Passed},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(classifyKey(c.code), c.keyClass) << "code " << c.code;
    }
}

TEST(KeyDecision, FatesByClassAndCurrentCell) {
    // Unscoped, so that a failure message can print the cell as a number: 0 for Given, 1 for
    // Filled, 2 for Empty.
    enum Cell { Given, Filled, Empty };
    const struct {
        int code;
        Cell cell;
        KeyFate fate;
    } cases[] = {
        {vk::Space, Given, KeyFate::Veto},
        {vk::Space, Filled, KeyFate::EmptyCellAndVeto},
        {vk::Space, Empty, KeyFate::Veto},
        {vk::Key5, Given, KeyFate::Veto},
        {vk::Key5, Filled, KeyFate::VetoAndEndEditing},
        {vk::Key5, Empty, KeyFate::Pass},
        {vk::letter('A'), Given, KeyFate::Veto},
        {vk::letter('A'), Filled, KeyFate::Veto},
        {vk::letter('A'), Empty, KeyFate::Veto},
        {vk::Left, Given, KeyFate::Pass},
        {vk::Left, Filled, KeyFate::Pass},
        {vk::Left, Empty, KeyFate::Pass},
    };
    for (const auto& c : cases) {
        // The three cell states become two flags: Given is true and false, Filled false and false,
        // Empty false and true. Key5 thus gets three different fates, while Left passes even on a
        // given cell.
        EXPECT_EQ(decideKey(c.code, c.cell == Given, c.cell == Empty), c.fate)
            << "code " << c.code << " cell " << c.cell;
    }
}
