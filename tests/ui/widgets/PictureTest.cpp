// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "widgets/Picture.h"

#include "widgets/ArtPicture.h"

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

using namespace velkaro;

namespace {

// Run at a scale of 1 and once more at 2: a screen of double resolution shows the twin,
// pixel for pixel, not the picture enlarged.
TEST(Picture, ShowsItsPictureOrOnAScreenOfDoubleResolutionItsTwin) {
    Picture picture(ArtPicture::header, Picture::Placement::TopLeft);
    picture.resize(picture.pictureSize());
    const QImage shot = picture.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal scale = shot.devicePixelRatio();
    if (scale != 1.0 && scale != 2.0) {
        GTEST_SKIP() << "a scale of " << scale;
    }
    EXPECT_EQ(picture.pictureSize(), QSize(255, 31));
    const QImage master(
        QStringLiteral(VELKARO_ART_MASTERS) +
        (scale == 1.0 ? QLatin1String("/header.png") : QLatin1String("/header@2x.png")));
    ASSERT_EQ(shot.size(), master.size()) << "at a scale of " << scale;
    EXPECT_TRUE(shot == master.convertToFormat(QImage::Format_RGB32)) << "at a scale of " << scale;
}

} // namespace
