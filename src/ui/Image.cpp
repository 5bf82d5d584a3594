/*
 * Loads a picture and its optional twin once, at construction, and picks between them at each
 * paint by the screen's pixel ratio. Transparency is worked into the pixels while loading, so
 * painting only places and draws. Placement is reckoned from the ordinary picture, whichever one
 * is drawn.
 */
#include "ui/Image.h"

#include <QFile>
#include <QPainter>

namespace velkaro {

namespace {
QString doubleResolutionName(const QString& resource) {
    QString name = resource;
    return name.insert(name.lastIndexOf(QLatin1Char('.')), QLatin1String("@2x"));
}

void leaveOutBottomLeftColour(QImage& image) {
    // This format holds each pixel as one QRgb with alpha, which the cast of the scan line below
    // relies on.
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

Image::Image(const QString& resource, Placement placement, Transparency transparency,
             QWidget* parent)
    : Control(parent)
    , picture(load(resource, transparency))
    , placement(placement) {
    const QString twin = doubleResolutionName(resource);
    if (QFile::exists(twin)) {
        picture2x = load(twin, transparency);
        // At ratio 2 the twin covers half its pixel size, so it takes the ordinary picture's
        // place.
        picture2x.setDevicePixelRatio(2);
    }
}

QImage Image::load(const QString& resource, Transparency transparency) {
    QImage image(resource);
    if (!image.isNull() && transparency == Transparency::LeaveOutBottomLeftColour) {
        leaveOutBottomLeftColour(image);
    }
    return image;
}

QSize Image::pictureSize() const {
    return picture.size();
}

const QImage& Image::pictureFor(qreal devicePixelRatio) const {
    return devicePixelRatio > 1.0 && !picture2x.isNull() ? picture2x : picture;
}

void Image::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QPoint origin(0, 0);
    if (placement == Placement::Centred) {
        origin = QPoint((width() - picture.width()) / 2, (height() - picture.height()) / 2);
    }
    painter.drawImage(origin, pictureFor(devicePixelRatioF()));
}

} // namespace velkaro
