// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "widgets/Picture.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>

namespace velkaro {

namespace {
// Draws a PNG that is decoded on first use, with paintEvent() asking pictureFor() for the image
// that suits the screen. The loaded flags, not the images, record that a read was tried, so a file
// that cannot be decoded is not read again at each paint.
QString doubleResolutionName(const QString& resource) {
    QString name = resource;
    return name.insert(name.lastIndexOf(QLatin1Char('.')), QLatin1String("@2x"));
}
} // namespace

Picture::Picture(const QString& resource, Placement placement, QWidget* parent)
    : QWidget(parent)
    , resource(resource)
    , placement(placement) {}

QImage Picture::readPng(const QString& resource) {
    QImageReader reader(resource, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

const QImage& Picture::picture() const {
    if (!loaded1x) {
        loaded1x = true;
        picture1x = readPng(resource);
    }
    return picture1x;
}

QSize Picture::pictureSize() const {
    return picture().size();
}

const QImage& Picture::pictureFor(qreal devicePixelRatio) const {
    // Fractional ratios such as 1.25 already take the twin.
    if (devicePixelRatio <= 1.0) {
        return picture();
    }
    if (!loaded2x) {
        loaded2x = true;
        const QString twin = doubleResolutionName(resource);
        if (QFile::exists(twin)) {
            picture2x = readPng(twin);
            // At ratio 2 a twin of 64 x 64 pixels covers 32 x 32 units, which lets paintEvent()
            // place it by the size of the plain picture.
            picture2x.setDevicePixelRatio(2);
        }
    }
    return picture2x.isNull() ? picture() : picture2x;
}

void Picture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QPoint origin(0, 0);
    if (placement == Placement::Centred) {
        const QSize size = pictureSize();
        // A picture larger than the control gets a negative origin and loses the same on both
        // sides: 120 in a width of 100 starts at -10.
        origin = QPoint((width() - size.width()) / 2, (height() - size.height()) / 2);
    }
    painter.drawImage(origin, pictureFor(devicePixelRatioF()));
}

} // namespace velkaro
