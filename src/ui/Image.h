#pragma once

#include "ui/Control.h"

#include <QImage>

namespace velkaro {

// A picture drawn at its own size, at the control's top-left corner or centred, clipped to
// the control. A transparent picture leaves out the colour of its bottom-left pixel.
class Image : public Control {
    Q_OBJECT

public:
    enum class Placement { TopLeft, Centred };
    enum class Transparency { Opaque, LeaveOutBottomLeftColour };

    // Loads the picture and, where it exists, its double-resolution twin (name@2x.png).
    Image(const QString& resource, Placement placement, Transparency transparency,
          QWidget* parent = nullptr);

    QSize pictureSize() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static QImage load(const QString& resource, Transparency transparency);
    const QImage& pictureFor(qreal devicePixelRatio) const;

    QImage picture;
    QImage picture2x;
    Placement placement;
};

} // namespace velkaro
