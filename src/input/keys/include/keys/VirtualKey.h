// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include "input/VirtualKeyCodes.h"

#include <QString>
#include <cstdint>

class QKeyEvent;

namespace velkaro {

// Translates Qt key events to Windows virtual-key codes, the codes the entry rules speak.
namespace VirtualKey {

// Where the platform's native key codes come from.
enum class Source {
    Windows, // nativeVirtualKey() is the virtual-key code itself
    Xkb,     // X11 and Wayland: nativeScanCode() is the X keycode, nativeVirtualKey() the keysym
    QtKeys,  // elsewhere, and for synthesized events: Qt::Key and the keypad modifier
};

Source sourceForPlatform(const QString& platformName);
std::int32_t of(const QKeyEvent& event, Source source);

// Used for codes that no table knows: such a key is treated like the function and
// media keys, which have no effect on the board.
inline constexpr std::int32_t Unknown = vk::Last;

} // namespace VirtualKey

} // namespace velkaro
