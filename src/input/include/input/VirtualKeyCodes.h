// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// The virtual-key codes of Windows, in which the entry rules are written on every platform:
// the key filter translates each platform's key events to them.
namespace velkaro::vk {

inline constexpr std::int32_t Back = 0x08;
inline constexpr std::int32_t Tab = 0x09;
inline constexpr std::int32_t Clear = 0x0C;
inline constexpr std::int32_t Return = 0x0D;
inline constexpr std::int32_t Shift = 0x10;
inline constexpr std::int32_t Control = 0x11;
inline constexpr std::int32_t Alt = 0x12;
inline constexpr std::int32_t Pause = 0x13;
inline constexpr std::int32_t CapsLock = 0x14;
inline constexpr std::int32_t Escape = 0x1B;
inline constexpr std::int32_t Space = 0x20;
inline constexpr std::int32_t PageUp = 0x21;
inline constexpr std::int32_t PageDown = 0x22;
inline constexpr std::int32_t End = 0x23;
inline constexpr std::int32_t Home = 0x24;
inline constexpr std::int32_t Left = 0x25;
inline constexpr std::int32_t Up = 0x26;
inline constexpr std::int32_t Right = 0x27;
inline constexpr std::int32_t Down = 0x28;
inline constexpr std::int32_t Select = 0x29;
inline constexpr std::int32_t PrintScreen = 0x2C;
inline constexpr std::int32_t Insert = 0x2D;
inline constexpr std::int32_t Delete = 0x2E;
inline constexpr std::int32_t Help = 0x2F;
// The digits of the main keyboard, 0x30 to 0x39.
inline constexpr std::int32_t Key0 = 0x30;
inline constexpr std::int32_t Key1 = 0x31;
inline constexpr std::int32_t Key2 = 0x32;
inline constexpr std::int32_t Key3 = 0x33;
inline constexpr std::int32_t Key4 = 0x34;
inline constexpr std::int32_t Key5 = 0x35;
inline constexpr std::int32_t Key6 = 0x36;
inline constexpr std::int32_t Key7 = 0x37;
inline constexpr std::int32_t Key8 = 0x38;
inline constexpr std::int32_t Key9 = 0x39;
// The letters are their capitals' ASCII codes, 0x41 to 0x5A.
constexpr std::int32_t letter(char capital) {
    return capital;
}
inline constexpr std::int32_t LeftWindows = 0x5B;
inline constexpr std::int32_t RightWindows = 0x5C;
// The Menu key.
inline constexpr std::int32_t Apps = 0x5D;
inline constexpr std::int32_t Sleep = 0x5F;
inline constexpr std::int32_t Numpad0 = 0x60;
inline constexpr std::int32_t Numpad1 = 0x61;
inline constexpr std::int32_t Numpad2 = 0x62;
inline constexpr std::int32_t Numpad3 = 0x63;
inline constexpr std::int32_t Numpad4 = 0x64;
inline constexpr std::int32_t Numpad5 = 0x65;
inline constexpr std::int32_t Numpad6 = 0x66;
inline constexpr std::int32_t Numpad7 = 0x67;
inline constexpr std::int32_t Numpad8 = 0x68;
inline constexpr std::int32_t Numpad9 = 0x69;
inline constexpr std::int32_t Multiply = 0x6A;
inline constexpr std::int32_t Add = 0x6B;
inline constexpr std::int32_t Separator = 0x6C;
inline constexpr std::int32_t Subtract = 0x6D;
inline constexpr std::int32_t Decimal = 0x6E;
inline constexpr std::int32_t Divide = 0x6F;
// The function keys F1 to F24 follow each other from 0x70.
inline constexpr std::int32_t F1 = 0x70;
constexpr std::int32_t functionKey(int number) {
    return F1 + number - 1;
}
inline constexpr std::int32_t NumLock = 0x90;
inline constexpr std::int32_t ScrollLock = 0x91;
// The punctuation keys, named for what they type on a US keyboard.
inline constexpr std::int32_t Semicolon = 0xBA;
inline constexpr std::int32_t Plus = 0xBB;
inline constexpr std::int32_t Comma = 0xBC;
inline constexpr std::int32_t Minus = 0xBD;
inline constexpr std::int32_t Period = 0xBE;
inline constexpr std::int32_t Slash = 0xBF;
inline constexpr std::int32_t Grave = 0xC0;
inline constexpr std::int32_t LeftBracket = 0xDB;
inline constexpr std::int32_t Backslash = 0xDC;
inline constexpr std::int32_t RightBracket = 0xDD;
inline constexpr std::int32_t Quote = 0xDE;
// The extra key beside the left Shift of 102-key keyboards.
inline constexpr std::int32_t AngleBracket = 0xE2;
// The highest virtual-key code.
inline constexpr std::int32_t Last = 0xFF;

} // namespace velkaro::vk
