// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <Qt>

class QKeyEvent;

namespace velkaro {

// The keys that belonged to the window system rather than to the program's controls.
class SystemKeys {
public:
    // Alt, but not the Ctrl+Alt that AltGr gives: what it types is a menu or window key.
    static bool isAltWithoutCtrl(Qt::KeyboardModifiers modifiers);
    // Alt+F4, the close command of every window.
    static bool isCloseWindow(const QKeyEvent& event);
};

} // namespace velkaro
