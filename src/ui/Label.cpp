/*
 * Keeps a caption and paints it in the widget's font and palette colour. Measuring and painting
 * share textFlags, so a size from adjustToCaption suits what is drawn. Changing the caption or
 * wrapping only repaints; the caller calls adjustToCaption again for a new size.
 */
#include "ui/Label.h"

#include "ui/LabelAccessible.h"

#include <QPainter>

namespace velkaro {

Label::Label(const QString& caption, QWidget* parent)
    : Control(parent)
    , text(caption) {}

void Label::setCaption(const QString& caption) {
    if (caption != text) {
        text = caption;
        update();
        LabelAccessible::captionChanged(this);
    }
}

void Label::setWrapping(Wrapping newWrapping) {
    wrapping = newWrapping;
    update();
}

int Label::textFlags() const {
    const int lines = wrapping == Wrapping::WordWrap ? Qt::TextWordWrap : Qt::TextSingleLine;
    return Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic | lines;
}

void Label::adjustToCaption() {
    resize(fontMetrics().boundingRect(QRect(), textFlags(), text).size());
}

void Label::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(font());
    painter.drawText(rect(), textFlags(), text);
}

} // namespace velkaro
