// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QWidget>

namespace velkaro {

class ArtPicture;

// A picture drawn at its own size, at the control's top-left corner or centred, clipped to
// the control. Where the picture has transparent pixels, what lies behind shows through.
class Picture : public QWidget {
    Q_OBJECT

public:
    enum class Placement { TopLeft, Centred };

    // Shows the picture or, on a screen of double resolution, its twin.
    Picture(const ArtPicture& art, Placement placement, QWidget* parent = nullptr);

    QSize pictureSize() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QImage picture;
    const QImage twin;
    const Placement placement;
};

} // namespace velkaro
