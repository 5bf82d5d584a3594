/*
 * Answers a screen reader's request for a label's name from its current caption, unless the widget
 * was given an accessible name. Nothing is cached, so captionChanged only has to send the event
 * after the new caption is stored.
 */
#include "ui/LabelAccessible.h"

#include "ui/Label.h"

namespace velkaro {

LabelAccessible::LabelAccessible(Label* label)
    : QAccessibleWidget(label, QAccessible::StaticText) {}

QString LabelAccessible::text(QAccessible::Text type) const {
    if (type == QAccessible::Name && widget()->accessibleName().isEmpty()) {
        return withoutAccessKeyMarks(static_cast<const Label*>(widget())->caption());
    }
    return QAccessibleWidget::text(type);
}

void LabelAccessible::captionChanged(Label* label) {
    if (!QAccessible::isActive()) {
        return;
    }
    QAccessibleEvent event(label, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

QString LabelAccessible::withoutAccessKeyMarks(const QString& caption) {
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&')) {
            // Skips the mark and keeps what follows: "A && &B" reads "A & B". A mark at the very
            // end has nothing after it and is dropped.
            ++i;
            if (i == caption.size()) {
                break;
            }
        }
        shown.append(caption.at(i));
    }
    return shown;
}

} // namespace velkaro
