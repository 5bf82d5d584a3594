// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "keys/SystemKeys.h"

#include <QKeyEvent>

namespace velkaro {

// Tells Alt held without Ctrl from other modifiers, and recognises Alt+F4 by an exact modifier
// match.
bool SystemKeys::isAltWithoutCtrl(Qt::KeyboardModifiers modifiers) {
    return modifiers.testFlag(Qt::AltModifier) && !modifiers.testFlag(Qt::ControlModifier);
}

bool SystemKeys::isCloseWindow(const QKeyEvent& event) {
    // Dropping the keypad flag keeps it from spoiling the comparison; Shift+Alt+F4 still fails.
    const auto modifiers = event.modifiers() & ~Qt::KeypadModifier;
    return event.key() == Qt::Key_F4 && modifiers == Qt::AltModifier;
}

} // namespace velkaro
