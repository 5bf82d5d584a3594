// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QWidget>

namespace velkaro {

// A picture drawn at its own size, at the control's top-left corner or centred, clipped to
// the control. Where the picture has transparent pixels, what lies behind shows through.
class Picture : public QWidget {
    Q_OBJECT

public:
    enum class Placement { TopLeft, Centred };

    // Shows the picture or, on a screen of double resolution and where it exists, its
    // twin (name@2x.png). Each is decoded the first time it is needed.
    Picture(const QString& resource, Placement placement, QWidget* parent = nullptr);

    QSize pictureSize() const;

    // Decodes one of the program's PNG pictures. The format is named, so that Qt does not
    // load every image format plugin to ask whether it reads PNG.
    static QImage readPng(const QString& resource);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QImage& picture() const;
    const QImage& pictureFor(qreal devicePixelRatio) const;

    QString resource;
    Placement placement;
    mutable QImage picture1x;
    mutable QImage picture2x;
    mutable bool loaded1x = false;
    mutable bool loaded2x = false;
};

} // namespace velkaro
