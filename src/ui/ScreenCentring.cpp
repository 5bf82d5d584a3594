/*
 * Watches a window's events and moves it to the middle of its screen on show, on a resize while
 * visible and on its first exposure. That exposure, or hiding the window, clears pending, and
 * later events pass through untouched.
 */
#include "ui/ScreenCentring.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace velkaro {

ScreenCentring::ScreenCentring(QWidget* window)
    : QObject(window)
    , window(window) {
    window->installEventFilter(this);
}

bool ScreenCentring::eventFilter(QObject* watched, QEvent* event) {
    if (!pending) {
        return false;
    }
    if (watched == window) {
        switch (event->type()) {
        case QEvent::Show:
            // Expose events go to the QWindow, not the widget, and by the time of Show that handle
            // exists.
            window->windowHandle()->installEventFilter(this);
            centre();
            break;
        case QEvent::Resize:
            if (window->isVisible()) {
                centre();
            }
            break;
        case QEvent::Hide:
            pending = false;
            break;
        default:
            break;
        }
    } else if (watched == window->windowHandle() && event->type() == QEvent::Expose) {
        // By its first exposure a window manager has framed the window and told the
        // frame's size; after that the player may move it.
        centre();
        pending = false;
    }
    return false;
}

void ScreenCentring::centre() {
    const QScreen* screen =
        window->screen() != nullptr ? window->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen->geometry();
    const QRect outer = window->frameGeometry();
    // On a screen 1920 wide starting at x 1920, a 400-wide frame lands at 1920 + 760 = 2680. A
    // frame larger than the screen starts at its top-left corner.
    const QPoint target(area.x() + std::max(0, (area.width() - outer.width()) / 2),
                        area.y() + std::max(0, (area.height() - outer.height()) / 2));
    if (outer.topLeft() != target) {
        window->move(target);
    }
}

} // namespace velkaro
