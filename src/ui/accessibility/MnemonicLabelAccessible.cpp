// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "accessibility/MnemonicLabelAccessible.h"

#include "widgets/MnemonicLabel.h"

namespace velkaro {

// Names a label by its caption without the access key marks, unless the widget has been given an
// accessible name of its own.
MnemonicLabelAccessible::MnemonicLabelAccessible(MnemonicLabel* label)
    : QAccessibleWidget(label, QAccessible::StaticText) {}

QString MnemonicLabelAccessible::text(QAccessible::Text type) const {
    if (type == QAccessible::Name && widget()->accessibleName().isEmpty()) {
        return withoutAccessKeyMarks(static_cast<const MnemonicLabel*>(widget())->text());
    }
    return QAccessibleWidget::text(type);
}

QString MnemonicLabelAccessible::withoutAccessKeyMarks(const QString& caption) {
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // The mark is skipped and the character after it kept, whatever it is: "&File" gives
        // "File", and "A && B" gives "A & B".
        if (caption.at(i) == QLatin1Char('&')) {
            ++i;
            // A mark at the very end has nothing after it to read, so it is dropped.
            if (i == caption.size()) {
                break;
            }
        }
        shown.append(caption.at(i));
    }
    return shown;
}

} // namespace velkaro
