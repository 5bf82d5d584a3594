// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <Qt>

class QKeyEvent;

namespace velkaro {

// The keys that belong to the window system rather than to the program's controls.
namespace SystemKeys {

// Alt, but not the Ctrl+Alt that AltGr gives: what it types is a menu or window key.
bool isAltWithoutCtrl(Qt::KeyboardModifiers modifiers);
// Alt+F4, the close command of every window.
bool isCloseWindow(const QKeyEvent& event);

} // namespace SystemKeys

} // namespace velkaro
