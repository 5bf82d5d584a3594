// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <cstdint>

namespace velkaro {

// One of the program's pictures with its twin of twice the resolution, compiled in as
// tables of pixels that the build makes from the PNG masters in src/ui/art/ (header.png and
// header@2x.png, ...), so that the program decodes no PNG when it runs.
class ArtPicture {
public:
    // Premultiplied ARGB32 in the platform's byte order, row by row without padding.
    struct Pixels {
        int width;
        int height;
        const std::uint32_t* data;
    };

    constexpr ArtPicture(Pixels picture, Pixels twin)
        : picture(picture)
        , twin(twin) {}

    // The picture and its twin, each wrapping its table without a copy, at a device pixel
    // ratio of 1: the caller sets the one that its use needs.
    QImage image() const;
    QImage twinImage() const;

    // The strip behind the window's title, the logo drawn over it, the About box's banner
    // and the window icon (32 and 64 pixels).
    static const ArtPicture header;
    static const ArtPicture logo;
    static const ArtPicture banner;
    static const ArtPicture icon;

private:
    static QImage wrap(const Pixels& pixels);

    Pixels picture;
    Pixels twin;
};

} // namespace velkaro
