// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "keys/VirtualKey.h"

#include <QKeyEvent>
#include <algorithm>
#include <array>

namespace velkaro {

namespace {

struct CodePair {
    std::uint32_t from;
    std::int32_t to;
};

template <std::size_t N>
std::int32_t lookUp(const std::array<CodePair, N>& table, std::uint32_t code,
                    std::int32_t otherwise) {
    const auto it = std::find_if(table.begin(), table.end(),
                                 [code](const CodePair& pair) { return pair.from == code; });
    return it == table.end() ? otherwise : it->to;
}

// The main block by physical key (X keycodes of the evdev driver), so that the digit row
// stays the digit row whatever the layout and modifiers do to its characters.
constexpr auto XKeycodes = std::to_array<CodePair>({
    {9, 27},   {10, 49},   {11, 50},   {12, 51},   {13, 52},  {14, 53},  {15, 54},  {16, 55},
    {17, 56},  {18, 57},   {19, 48},   {20, 189},  {21, 187}, {22, 8},   {23, 9},   {24, 81},
    {25, 87},  {26, 69},   {27, 82},   {28, 84},   {29, 89},  {30, 85},  {31, 73},  {32, 79},
    {33, 80},  {34, 219},  {35, 221},  {36, 13},   {37, 17},  {38, 65},  {39, 83},  {40, 68},
    {41, 70},  {42, 71},   {43, 72},   {44, 74},   {45, 75},  {46, 76},  {47, 186}, {48, 222},
    {49, 192}, {50, 16},   {51, 220},  {52, 90},   {53, 88},  {54, 67},  {55, 86},  {56, 66},
    {57, 78},  {58, 77},   {59, 188},  {60, 190},  {61, 191}, {62, 16},  {64, 18},  {65, 32},
    {66, 20},  {67, 112},  {68, 113},  {69, 114},  {70, 115}, {71, 116}, {72, 117}, {73, 118},
    {74, 119}, {75, 120},  {76, 121},  {77, 144},  {78, 145}, {94, 226}, {95, 122}, {96, 123},
    {105, 17}, {107, 44},  {108, 18},  {110, 36},  {111, 38}, {112, 33}, {113, 37}, {114, 39},
    {115, 35}, {116, 40},  {117, 34},  {118, 45},  {119, 46}, {127, 19}, {133, 91}, {134, 92},
    {135, 93}, {191, 124}, {192, 125}, {193, 126},
});

// The numeric keypad by keysym, because Num Lock decides what a keypad key is.
constexpr auto KeypadKeysyms = std::to_array<CodePair>({
    {0xffb0, 96},  {0xffb1, 97},  {0xffb2, 98},  {0xffb3, 99},  {0xffb4, 100}, {0xffb5, 101},
    {0xffb6, 102}, {0xffb7, 103}, {0xffb8, 104}, {0xffb9, 105}, {0xffae, 110}, {0xffac, 110},
    {0xff9f, 46},  {0xff9e, 45},  {0xff9c, 35},  {0xff99, 40},  {0xff9b, 34},  {0xff96, 37},
    {0xff9d, 12},  {0xff98, 39},  {0xff95, 36},  {0xff97, 38},  {0xff9a, 33},  {0xff8d, 13},
    {0xffab, 107}, {0xffad, 109}, {0xffaa, 106}, {0xffaf, 111}, {0xff7f, 144}, {0xff80, 32},
});

constexpr auto QtKeys = std::to_array<CodePair>({
    {Qt::Key_Backspace, 8},    {Qt::Key_Tab, 9},          {Qt::Key_Backtab, 9},
    {Qt::Key_Clear, 12},       {Qt::Key_Return, 13},      {Qt::Key_Enter, 13},
    {Qt::Key_Shift, 16},       {Qt::Key_Control, 17},     {Qt::Key_Alt, 18},
    {Qt::Key_AltGr, 18},       {Qt::Key_Pause, 19},       {Qt::Key_CapsLock, 20},
    {Qt::Key_Escape, 27},      {Qt::Key_Space, 32},       {Qt::Key_PageUp, 33},
    {Qt::Key_PageDown, 34},    {Qt::Key_End, 35},         {Qt::Key_Home, 36},
    {Qt::Key_Left, 37},        {Qt::Key_Up, 38},          {Qt::Key_Right, 39},
    {Qt::Key_Down, 40},        {Qt::Key_Print, 44},       {Qt::Key_Insert, 45},
    {Qt::Key_Delete, 46},      {Qt::Key_Help, 47},        {Qt::Key_Meta, 91},
    {Qt::Key_Super_L, 91},     {Qt::Key_Super_R, 92},     {Qt::Key_Menu, 93},
    {Qt::Key_NumLock, 144},    {Qt::Key_ScrollLock, 145}, {Qt::Key_Semicolon, 186},
    {Qt::Key_Equal, 187},      {Qt::Key_Comma, 188},      {Qt::Key_Minus, 189},
    {Qt::Key_Period, 190},     {Qt::Key_Slash, 191},      {Qt::Key_QuoteLeft, 192},
    {Qt::Key_Apostrophe, 222},
});

constexpr auto QtKeypadOperators = std::to_array<CodePair>({
    {Qt::Key_Asterisk, 106},
    {Qt::Key_Plus, 107},
    {Qt::Key_Minus, 109},
    {Qt::Key_Period, 110},
    {Qt::Key_Comma, 110},
    {Qt::Key_Slash, 111},
});

std::int32_t fromXkb(const QKeyEvent& event) {
    const std::int32_t keypad = lookUp(KeypadKeysyms, event.nativeVirtualKey(), -1);
    if (keypad >= 0) {
        return keypad;
    }
    return lookUp(XKeycodes, event.nativeScanCode(), VirtualKey::Unknown);
}

std::int32_t fromQtKey(const QKeyEvent& event) {
    const int key = event.key();
    const bool keypad = event.modifiers().testFlag(Qt::KeypadModifier);
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        return (keypad ? 96 : 48) + (key - Qt::Key_0);
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        return 65 + (key - Qt::Key_A);
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) {
        return 112 + (key - Qt::Key_F1);
    }
    if (keypad) {
        const std::int32_t code = lookUp(QtKeypadOperators, static_cast<std::uint32_t>(key), -1);
        if (code >= 0) {
            return code;
        }
    }
    return lookUp(QtKeys, static_cast<std::uint32_t>(key), VirtualKey::Unknown);
}

} // namespace

VirtualKey::Source VirtualKey::sourceForPlatform(const QString& platformName) {
    if (platformName == QLatin1String("windows")) {
        return Source::Windows;
    }
    if (platformName == QLatin1String("xcb") || platformName.startsWith(QLatin1String("wayland"))) {
        return Source::Xkb;
    }
    return Source::QtKeys;
}

std::int32_t VirtualKey::of(const QKeyEvent& event, Source source) {
    // Events made up inside the program carry no native codes.
    if (source == Source::Windows && event.nativeVirtualKey() != 0) {
        return static_cast<std::int32_t>(event.nativeVirtualKey());
    }
    if (source == Source::Xkb && event.nativeScanCode() != 0) {
        return fromXkb(event);
    }
    return fromQtKey(event);
}

} // namespace velkaro
