// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "accessibility/BoardAccessible.h"

namespace velkaro {

// AT-SPI takes a value change only from numeric values and warns about any other: the text
// change tells it all.
void BoardAccessible::announceValueChange(QAccessibleInterface*, const QString&) {}

} // namespace velkaro
