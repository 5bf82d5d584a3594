// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QAccessibleInterface;
class QObject;

namespace velkaro {

// Gives Qt the accessible interfaces of the program's own widgets. Qt asks only when
// assistive technology is in use, so a game without it builds none of them.
namespace AccessibleFactory {

void install();
QAccessibleInterface* create(const QString& className, QObject* object);

} // namespace AccessibleFactory

} // namespace velkaro
