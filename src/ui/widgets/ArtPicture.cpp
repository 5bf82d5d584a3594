// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "widgets/ArtPicture.h"

namespace velkaro {

QImage ArtPicture::image() const {
    return wrap(picture);
}

QImage ArtPicture::twinImage() const {
    return wrap(twin);
}

QImage ArtPicture::wrap(const Pixels& pixels) {
    // A QImage over const data never writes to it: it copies first.
    return QImage(reinterpret_cast<const uchar*>(pixels.data), pixels.width, pixels.height,
                  pixels.width * static_cast<qsizetype>(sizeof(std::uint32_t)),
                  QImage::Format_ARGB32_Premultiplied);
}

} // namespace velkaro
