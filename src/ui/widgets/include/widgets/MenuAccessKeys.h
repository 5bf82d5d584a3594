// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>

class QMenu;

namespace velkaro {

// Gives each entry of a menu that has no access key of its own ("&") the first character
// of its caption that no sibling uses yet, each time the menu opens. Qt assigns none itself.
namespace MenuAccessKeys {

QStringList assign(const QStringList& captions);
// Applies the rule to a menu's entries each time it opens.
void assignOnShow(QMenu* menu);

} // namespace MenuAccessKeys

} // namespace velkaro
