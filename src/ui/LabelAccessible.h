#pragma once

#include <QAccessibleWidget>

namespace velkaro {

class Label;

// A label as assistive technology reads it: its caption as the player sees it, without
// the "&" that marks an access key.
class LabelAccessible : public QAccessibleWidget {
public:
    explicit LabelAccessible(Label* label);

    QString text(QAccessible::Text type) const override;

    // Tells listeners that the caption changed; costs one check while nobody listens.
    static void captionChanged(Label* label);
    // "&&" stands for one "&", and a lone "&" is left out.
    static QString withoutAccessKeyMarks(const QString& caption);
};

} // namespace velkaro
