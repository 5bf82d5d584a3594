// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <optional>

class QSize;
class QTimer;
class QWidget;

namespace velkaro {

// Places a window centred on its screen when it first shows, its frame included, and then
// leaves it where the player puts it.
//
// The size of the frame that a window manager puts around a window is known only once the
// manager has framed it, and a loaded manager may tell it, or place the window, after the
// window is first exposed. Under an X11 window manager the window is therefore kept centred
// until the manager has announced the frame and the X server has had the frame where it
// belongs for a moment; elsewhere the frame is known by the first exposure.
class ScreenCentring : public QObject {
    Q_OBJECT

public:
    explicit ScreenCentring(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void begin();
    void resized();
    void settle();
    void settleSoon();
    void finish();
    std::optional<QRect> announcedFrame() const;
    QPoint centredCorner(const QSize& outer) const;
    void moveFrameTo(const QRect& outer, QPoint corner);
    void centreByQtFrame();

    QWidget* const window;
    QTimer* const settling;
    bool pending = true;
    bool exposed = false;
    bool settleQueued = false;
    // A window manager that never announces frames would otherwise have the window pulled
    // back to the centre for good.
    QDeadlineTimer announcementDue;
    // A loaded manager may still carry out an earlier request to place the window after
    // the frame was first seen centred: the frame must stay centred this long.
    QElapsedTimer centredSince;
};

} // namespace velkaro
