// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "widgets/MnemonicLabel.h"

#include "widgets/BoldFace.h"

#include <QAccessible>
#include <QPainter>

namespace velkaro {

// Paints one string in the widget's own font and window text colour, from the top-left corner.
// Measuring and painting both take their layout from textFlags(), so the flags must stay common to
// the two.
MnemonicLabel::MnemonicLabel(const QString& text, QWidget* parent)
    : QWidget(parent)
    , shownText(text) {}

void MnemonicLabel::setText(const QString& text) {
    if (text != shownText) {
        shownText = text;
        update();
        // The new text is stored before the event goes out, so a handler that calls text() already
        // gets it.
        if (QAccessible::isActive()) {
            QAccessibleEvent event(this, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&event);
        }
    }
}

void MnemonicLabel::setWrapping(Wrapping newWrapping) {
    wrapping = newWrapping;
    update();
}

// The wrapping flag also steers BoldFace::drawText, which hands wrapped text to the painter as it
// is.
int MnemonicLabel::textFlags() const {
    const int lines = wrapping == Wrapping::WordWrap ? Qt::TextWordWrap : Qt::TextSingleLine;
    return Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic | lines;
}

QSize MnemonicLabel::sizeHint() const {
    return fontMetrics().boundingRect(QRect(), textFlags(), shownText).size();
}

void MnemonicLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(font());
    BoldFace::drawText(painter, rect(), textFlags(), shownText);
}

} // namespace velkaro
