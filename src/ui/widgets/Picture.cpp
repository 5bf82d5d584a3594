// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "widgets/Picture.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>

namespace velkaro {

namespace {
QString doubleResolutionName(const QString& resource) {
    QString name = resource;
    return name.insert(name.lastIndexOf(QLatin1Char('.')), QLatin1String("@2x"));
}

void leaveOutBottomLeftColour(QImage& image) {
    image = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb leftOut = image.pixel(0, image.height() - 1);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] == leftOut) {
                line[x] = qRgba(0, 0, 0, 0);
            }
        }
    }
}
} // namespace

Picture::Picture(const QString& resource, Placement placement, Transparency transparency,
                 QWidget* parent)
    : QWidget(parent)
    , resource(resource)
    , transparency(transparency)
    , placement(placement) {}

QImage Picture::readPng(const QString& resource) {
    QImageReader reader(resource, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QImage Picture::load(const QString& name) const {
    QImage image = readPng(name);
    if (!image.isNull() && transparency == Transparency::LeaveOutBottomLeftColour) {
        leaveOutBottomLeftColour(image);
    }
    return image;
}

const QImage& Picture::picture() const {
    if (!loaded1x) {
        loaded1x = true;
        picture1x = load(resource);
    }
    return picture1x;
}

QSize Picture::pictureSize() const {
    return picture().size();
}

const QImage& Picture::pictureFor(qreal devicePixelRatio) const {
    if (devicePixelRatio <= 1.0) {
        return picture();
    }
    if (!loaded2x) {
        loaded2x = true;
        const QString twin = doubleResolutionName(resource);
        if (QFile::exists(twin)) {
            picture2x = load(twin);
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
        origin = QPoint((width() - size.width()) / 2, (height() - size.height()) / 2);
    }
    painter.drawImage(origin, pictureFor(devicePixelRatioF()));
}

} // namespace velkaro
