// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "widgets/MnemonicLabel.h"

#include "widgets/BoldFace.h"

#include <QAccessible>
#include <QPainter>

namespace velkaro {

MnemonicLabel::MnemonicLabel(const QString& caption, QWidget* parent)
    : QWidget(parent)
    , text(caption) {}

void MnemonicLabel::setCaption(const QString& caption) {
    if (caption != text) {
        text = caption;
        update();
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

int MnemonicLabel::textFlags() const {
    const int lines = wrapping == Wrapping::WordWrap ? Qt::TextWordWrap : Qt::TextSingleLine;
    return Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic | lines;
}

void MnemonicLabel::adjustToCaption() {
    resize(fontMetrics().boundingRect(QRect(), textFlags(), text).size());
}

void MnemonicLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(font());
    BoldFace::drawText(painter, rect(), textFlags(), text);
}

} // namespace velkaro
