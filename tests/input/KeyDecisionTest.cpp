// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "input/KeyDecision.h"

#include <gtest/gtest.h>

using namespace velkaro;

TEST(KeyDecision, ClassesAtTheirBorders) {
    const struct {
        int code;
        KeyClass keyClass;
    } cases[] = {
        {-1, KeyClass::Passed},     {0, KeyClass::Passed},         {7, KeyClass::Passed},
        {8, KeyClass::Deletion},    {9, KeyClass::Passed},         {13, KeyClass::Passed},
        {27, KeyClass::Passed},     {31, KeyClass::Passed},        {32, KeyClass::Deletion},
        {33, KeyClass::Discarded},  {36, KeyClass::Discarded},     {37, KeyClass::Passed},
        {40, KeyClass::Passed},     {41, KeyClass::Discarded},     {45, KeyClass::Discarded},
        {46, KeyClass::Deletion},   {47, KeyClass::Discarded},     {48, KeyClass::Deletion},
        {49, KeyClass::Digit},      {57, KeyClass::Digit},         {58, KeyClass::Discarded},
        {65, KeyClass::Discarded},  {95, KeyClass::Discarded},     {96, KeyClass::Deletion},
        {97, KeyClass::Digit},      {105, KeyClass::Digit},        {106, KeyClass::Discarded},
        {109, KeyClass::Discarded}, {110, KeyClass::Deletion},     {111, KeyClass::Discarded},
        {113, KeyClass::Discarded}, {255, KeyClass::Discarded},    {256, KeyClass::Passed},
        {70000, KeyClass::Passed},  {INT32_MIN, KeyClass::Passed},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(classifyKey(c.code), c.keyClass) << "code " << c.code;
    }
}

TEST(KeyDecision, ActionsByClassAndCurrentCell) {
    enum Cell { Given, Filled, Empty };
    const struct {
        int code;
        Cell cell;
        KeyAction action;
    } cases[] = {
        {32, Given, KeyAction::Discard},
        {32, Filled, KeyAction::EmptyCellThenDiscard},
        {32, Empty, KeyAction::Discard},
        {53, Given, KeyAction::Discard},
        {53, Filled, KeyAction::DiscardThenEndEditing},
        {53, Empty, KeyAction::Pass},
        {65, Given, KeyAction::Discard},
        {65, Filled, KeyAction::Discard},
        {65, Empty, KeyAction::Discard},
        {37, Given, KeyAction::Pass},
        {37, Filled, KeyAction::Pass},
        {37, Empty, KeyAction::Pass},
    };
    for (const auto& c : cases) {
        for (const KeyMessage message : {KeyMessage::KeyDown, KeyMessage::KeyUp}) {
            EXPECT_EQ(decideKey(message, c.code, c.cell == Given, c.cell == Empty), c.action)
                << "code " << c.code << " cell " << c.cell;
        }
    }
}

TEST(KeyDecision, OtherMessagesPassWhateverTheirCode) {
    for (const int code : {65, 53, 32, 0}) {
        EXPECT_EQ(decideKey(KeyMessage::Other, code, false, false), KeyAction::Pass);
        EXPECT_EQ(decideKey(KeyMessage::Other, code, true, true), KeyAction::Pass);
    }
}
