// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "accessibility/BoardAccessible.h"

namespace velkaro {

// Windows reads the value change of a text as the cell's new value.
void BoardAccessible::announceValueChange(QAccessibleInterface* cell, const QString& value) {
    QAccessibleValueChangeEvent valueChange(cell, value);
    QAccessible::updateAccessibility(&valueChange);
}

} // namespace velkaro
