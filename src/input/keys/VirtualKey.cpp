// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "keys/VirtualKey.h"

#include "input/VirtualKeyCodes.h"

#include <QKeyEvent>
#include <algorithm>
#include <array>

namespace velkaro {

namespace {

// Turns a Qt key event into one virtual-key code by searching constant tables and shifting
// contiguous key ranges. The platform name picks a source, and that source decides which of the
// event's codes is read first. Native codes are preferred where the event carries them; otherwise
// the Qt key and its keypad modifier decide. In the table paths a more specific keypad lookup runs
// before the general one, and a key found in neither becomes Unknown. Nothing is remembered
// between events, so a press and its release are translated independently.
struct CodePair {
    std::uint32_t from;
    std::int32_t to;
};

// Searches from the front and returns the caller's fallback on a miss. Callers pass -1 when
// another lookup is to follow, which no table entry can equal, and Unknown when the search ends
// there.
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
    {9, vk::Escape},
    {10, vk::Key1},
    {11, vk::Key2},
    {12, vk::Key3},
    {13, vk::Key4},
    {14, vk::Key5},
    {15, vk::Key6},
    {16, vk::Key7},
    {17, vk::Key8},
    {18, vk::Key9},
    {19, vk::Key0},
    {20, vk::Minus},
    {21, vk::Plus},
    {22, vk::Back},
    {23, vk::Tab},
    {24, vk::letter('Q')},
    {25, vk::letter('W')},
    {26, vk::letter('E')},
    {27, vk::letter('R')},
    {28, vk::letter('T')},
    {29, vk::letter('Y')},
    {30, vk::letter('U')},
    {31, vk::letter('I')},
    {32, vk::letter('O')},
    {33, vk::letter('P')},
    {34, vk::LeftBracket},
    {35, vk::RightBracket},
    {36, vk::Return},
    {37, vk::Control},
    {38, vk::letter('A')},
    {39, vk::letter('S')},
    {40, vk::letter('D')},
    {41, vk::letter('F')},
    {42, vk::letter('G')},
    {43, vk::letter('H')},
    {44, vk::letter('J')},
    {45, vk::letter('K')},
    {46, vk::letter('L')},
    {47, vk::Semicolon},
    {48, vk::Quote},
    {49, vk::Grave},
    {50, vk::Shift},
    {51, vk::Backslash},
    {52, vk::letter('Z')},
    {53, vk::letter('X')},
    {54, vk::letter('C')},
    {55, vk::letter('V')},
    {56, vk::letter('B')},
    {57, vk::letter('N')},
    {58, vk::letter('M')},
    {59, vk::Comma},
    {60, vk::Period},
    {61, vk::Slash},
    {62, vk::Shift},
    {64, vk::Alt},
    {65, vk::Space},
    {66, vk::CapsLock},
    {67, vk::F1},
    {68, vk::functionKey(2)},
    {69, vk::functionKey(3)},
    {70, vk::functionKey(4)},
    {71, vk::functionKey(5)},
    {72, vk::functionKey(6)},
    {73, vk::functionKey(7)},
    {74, vk::functionKey(8)},
    {75, vk::functionKey(9)},
    {76, vk::functionKey(10)},
    {77, vk::NumLock},
    {78, vk::ScrollLock},
    {94, vk::AngleBracket},
    {95, vk::functionKey(11)},
    {96, vk::functionKey(12)},
    {105, vk::Control},
    {107, vk::PrintScreen},
    {108, vk::Alt},
    {110, vk::Home},
    {111, vk::Up},
    {112, vk::PageUp},
    {113, vk::Left},
    {114, vk::Right},
    {115, vk::End},
    {116, vk::Down},
    {117, vk::PageDown},
    {118, vk::Insert},
    {119, vk::Delete},
    {127, vk::Pause},
    {133, vk::LeftWindows},
    {134, vk::RightWindows},
    {135, vk::Apps},
    {191, vk::functionKey(13)},
    {192, vk::functionKey(14)},
    {193, vk::functionKey(15)},
});

// The numeric keypad by keysym, because Num Lock decides what a keypad key is.
constexpr auto KeypadKeysyms = std::to_array<CodePair>({
    {0xffb0, vk::Numpad0},  {0xffb1, vk::Numpad1},  {0xffb2, vk::Numpad2},  {0xffb3, vk::Numpad3},
    {0xffb4, vk::Numpad4},  {0xffb5, vk::Numpad5},  {0xffb6, vk::Numpad6},  {0xffb7, vk::Numpad7},
    {0xffb8, vk::Numpad8},  {0xffb9, vk::Numpad9},  {0xffae, vk::Decimal},  {0xffac, vk::Decimal},
    {0xff9f, vk::Delete},   {0xff9e, vk::Insert},   {0xff9c, vk::End},      {0xff99, vk::Down},
    {0xff9b, vk::PageDown}, {0xff96, vk::Left},     {0xff9d, vk::Clear},    {0xff98, vk::Right},
    {0xff95, vk::Home},     {0xff97, vk::Up},       {0xff9a, vk::PageUp},   {0xff8d, vk::Return},
    {0xffab, vk::Add},      {0xffad, vk::Subtract}, {0xffaa, vk::Multiply}, {0xffaf, vk::Divide},
    {0xff7f, vk::NumLock},  {0xff80, vk::Space},
});

// Digits, letters and F1 to F24 are missing here because fromQtKey converts them by range before
// it searches this table. The keys are matched by what Qt says they type, not by position, so a
// shifted digit that arrives as Qt::Key_Exclam is not found and becomes Unknown.
constexpr auto QtKeys = std::to_array<CodePair>({
    {Qt::Key_Backspace, vk::Back},
    {Qt::Key_Tab, vk::Tab},
    {Qt::Key_Backtab, vk::Tab},
    {Qt::Key_Clear, vk::Clear},
    {Qt::Key_Return, vk::Return},
    {Qt::Key_Enter, vk::Return},
    {Qt::Key_Shift, vk::Shift},
    {Qt::Key_Control, vk::Control},
    {Qt::Key_Alt, vk::Alt},
    {Qt::Key_AltGr, vk::Alt},
    {Qt::Key_Pause, vk::Pause},
    {Qt::Key_CapsLock, vk::CapsLock},
    {Qt::Key_Escape, vk::Escape},
    {Qt::Key_Space, vk::Space},
    {Qt::Key_PageUp, vk::PageUp},
    {Qt::Key_PageDown, vk::PageDown},
    {Qt::Key_End, vk::End},
    {Qt::Key_Home, vk::Home},
    {Qt::Key_Left, vk::Left},
    {Qt::Key_Up, vk::Up},
    {Qt::Key_Right, vk::Right},
    {Qt::Key_Down, vk::Down},
    {Qt::Key_Print, vk::PrintScreen},
    {Qt::Key_Insert, vk::Insert},
    {Qt::Key_Delete, vk::Delete},
    {Qt::Key_Help, vk::Help},
    {Qt::Key_Meta, vk::LeftWindows},
    {Qt::Key_Super_L, vk::LeftWindows},
    {Qt::Key_Super_R, vk::RightWindows},
    {Qt::Key_Menu, vk::Apps},
    {Qt::Key_NumLock, vk::NumLock},
    {Qt::Key_ScrollLock, vk::ScrollLock},
    {Qt::Key_Semicolon, vk::Semicolon},
    {Qt::Key_Equal, vk::Plus},
    {Qt::Key_Comma, vk::Comma},
    {Qt::Key_Minus, vk::Minus},
    {Qt::Key_Period, vk::Period},
    {Qt::Key_Slash, vk::Slash},
    {Qt::Key_QuoteLeft, vk::Grave},
    {Qt::Key_Apostrophe, vk::Quote},
});

// Searched only for events with the keypad modifier, and before QtKeys, which also lists minus,
// period, comma and slash. With the order reversed, keypad minus would come out as 0xBD instead of
// 0x6D. Period and comma both give Decimal, since the keypad's decimal key types one or the other
// depending on the layout.
constexpr auto QtKeypadOperators = std::to_array<CodePair>({
    {Qt::Key_Asterisk, vk::Multiply},
    {Qt::Key_Plus, vk::Add},
    {Qt::Key_Minus, vk::Subtract},
    {Qt::Key_Period, vk::Decimal},
    {Qt::Key_Comma, vk::Decimal},
    {Qt::Key_Slash, vk::Divide},
});

// The keysym is tried first because XKeycodes has no entries for the keypad digits. The same
// keypad key sends 0xffb1 with Num Lock on, giving Numpad1, and 0xff9c with it off, giving End.
std::int32_t fromXkb(const QKeyEvent& event) {
    const std::int32_t keypad = lookUp(KeypadKeysyms, event.nativeVirtualKey(), -1);
    if (keypad >= 0) {
        return keypad;
    }
    // Keys off the keypad are found by position alone: keycode 10 gives Key1 even when Shift makes
    // it type an exclamation mark.
    return lookUp(XKeycodes, event.nativeScanCode(), VirtualKey::Unknown);
}

// The range checks come first and the tables last. Each range relies on both Qt and the
// virtual-key codes numbering its keys consecutively, so only the offset from the first key has to
// be carried over.
std::int32_t fromQtKey(const QKeyEvent& event) {
    const int key = event.key();
    const bool keypad = event.modifiers().testFlag(Qt::KeypadModifier);
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        // Qt uses the same key values for both sets of digits, so the modifier alone tells them
        // apart: 7 becomes 0x60 + 7 = 0x67 on the keypad and 0x30 + 7 = 0x37 on the main row.
        return (keypad ? vk::Numpad0 : vk::Key0) + (key - Qt::Key_0);
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        return vk::letter('A') + (key - Qt::Key_A);
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) {
        // F5 is four past F1, so it becomes 0x70 + 4 = 0x74.
        return vk::F1 + (key - Qt::Key_F1);
    }
    // A miss here is not final: keypad Enter and the keypad's navigation keys carry the modifier
    // too, and go on to QtKeys.
    if (keypad) {
        const std::int32_t code = lookUp(QtKeypadOperators, static_cast<std::uint32_t>(key), -1);
        if (code >= 0) {
            return code;
        }
    }
    return lookUp(QtKeys, static_cast<std::uint32_t>(key), VirtualKey::Unknown);
}

} // namespace

// The wayland test is by prefix because Qt has several plugins whose names start that way, such as
// wayland-egl. Names not matched here, offscreen for example, use Qt keys, which need no native
// codes.
VirtualKey::Source VirtualKey::sourceForPlatform(const QString& platformName) {
    if (platformName == QLatin1String("windows")) {
        return Source::Windows;
    }
    if (platformName == QLatin1String("xcb") || platformName.startsWith(QLatin1String("wayland"))) {
        return Source::Xkb;
    }
    return Source::QtKeys;
}

// A zero native code sends the event to fromQtKey whatever the source. For Xkb the scan code is
// the one tested, although fromXkb looks at the keysym first, so an event with only a keysym is
// also read by its Qt key.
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
