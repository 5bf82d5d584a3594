// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessibleWidget>

namespace velkaro {

class MnemonicLabel;

// A label as assistive technology reads it: its caption as the player sees it, without
// the "&" that marks an access key.
class MnemonicLabelAccessible : public QAccessibleWidget {
public:
    explicit MnemonicLabelAccessible(MnemonicLabel* label);

    QString text(QAccessible::Text type) const override;

    // "&&" stands for one "&", and a lone "&" is left out.
    static QString withoutAccessKeyMarks(const QString& caption);
};

} // namespace velkaro
