// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "widgets/Picture.h"

#include "widgets/ArtPicture.h"

#include <QPainter>

namespace velkaro {

namespace {
QImage atDoubleResolution(QImage image) {
    // At ratio 2 a 64-pixel twin covers 32 logical pixels, the same area as its picture.
    image.setDevicePixelRatio(2);
    return image;
}
} // namespace

Picture::Picture(const ArtPicture& art, Placement placement, QWidget* parent)
    : QWidget(parent)
    , picture(art.image())
    , twin(atDoubleResolution(art.twinImage()))
    , placement(placement) {}

QSize Picture::pictureSize() const {
    return picture.size();
}

void Picture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QPoint origin(0, 0);
    if (placement == Placement::Centred) {
        const QSize size = pictureSize();
        // Negative when the widget is the smaller: 20 wide for a picture of 32 gives -6, cropping
        // both sides alike.
        origin = QPoint((width() - size.width()) / 2, (height() - size.height()) / 2);
    }
    // Fractional scales take the twin too: at 1.25 its 64 pixels shrink to 40, where the picture's
    // 32 would be stretched.
    painter.drawImage(origin, devicePixelRatioF() > 1.0 ? twin : picture);
}

} // namespace velkaro
