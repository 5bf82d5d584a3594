// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "widgets/ArtPicture.h"

#include <QImage>
#include <QString>
#include <gtest/gtest.h>
#include <string>

using namespace velkaro;

namespace {

// Checks the images held by ArtPicture against PNG files read at run time from the
// VELKARO_ART_MASTERS folder. The test walks a table of pictures and passes each image and its
// twin to firstDifference with the master loaded for it. An empty string means a match, so a
// failure prints what differs first.
QImage master(const char* file) {
    return QImage(QStringLiteral(VELKARO_ART_MASTERS "/") + QLatin1String(file));
}

// Where the compiled picture first differs from its master as Qt decodes it, or nothing.
std::string firstDifference(const QImage& compiled, const QImage& decoded) {
    // A file that cannot be read gives a null image of size 0x0, which would match an empty
    // compiled picture without this check.
    if (decoded.isNull()) {
        return "the master does not decode";
    }
    // Equal sizes also keep the pixel reads below inside both images.
    if (compiled.size() != decoded.size()) {
        return "size " + std::to_string(compiled.width()) + "x" +
               std::to_string(compiled.height()) + " against the master's " +
               std::to_string(decoded.width()) + "x" + std::to_string(decoded.height());
    }
    // Premultiplying scales colour by alpha and rounds it, so translucent pixels compare equal
    // only when both sides are in this format.
    const QImage expected = decoded.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const QRgb seen = compiled.pixel(x, y);
            const QRgb wanted = expected.pixel(x, y);
            if (seen != wanted) {
                // The hex is alpha, red, green, blue without leading zeros: opaque red reads
                // ffff0000, a zero pixel 0.
                return "pixel " + std::to_string(x) + "," + std::to_string(y) + " is " +
                       QString::number(seen, 16).toStdString() + " against the master's " +
                       QString::number(wanted, 16).toStdString();
            }
        }
    }
    return {};
}

TEST(ArtPicture, EveryPictureAndTwinHoldsItsPngMasterPixelForPixel) {
    const struct {
        const ArtPicture& picture;
        const char* master;
        const char* twin;
    } pictures[] = {
        {ArtPicture::header, "header.png", "header@2x.png"},
        {ArtPicture::logo, "logo.png", "logo@2x.png"},
        {ArtPicture::banner, "banner.png", "banner@2x.png"},
        {ArtPicture::icon, "icon.png", "icon@2x.png"},
    };
    for (const auto& picture : pictures) {
        const QImage image = picture.picture.image();
        const QImage twin = picture.picture.twinImage();
        EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied) << picture.master;
        EXPECT_EQ(twin.format(), QImage::Format_ARGB32_Premultiplied) << picture.twin;
        // A 100x20 picture needs a 200x40 twin.
        EXPECT_EQ(twin.size(), image.size() * 2) << picture.twin;
        EXPECT_EQ(firstDifference(image, master(picture.master)), "") << picture.master;
        EXPECT_EQ(firstDifference(twin, master(picture.twin)), "") << picture.twin;
    }
}

} // namespace
