// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "window/ScreenCentring.h"

#include "window/X11Window.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <chrono>

namespace velkaro {

namespace {

// X11 tells no event when a window manager announces a frame, so it is asked this often.
constexpr std::chrono::milliseconds SettlingInterval{20};
constexpr std::chrono::milliseconds AnnouncementWait{5000};
constexpr std::chrono::milliseconds SteadyPeriod{300};

} // namespace

ScreenCentring::ScreenCentring(QWidget* window)
    : QObject(window)
    , window(window)
    , settling(new QTimer(this)) {
    settling->setInterval(SettlingInterval);
    connect(settling, &QTimer::timeout, this, &ScreenCentring::settle);
    window->installEventFilter(this);
    // Placed before the system's window exists, it is made where it belongs: a move once
    // it exists would come back as a configuration, which Qt answers by asking the X server
    // where the window and its frame are, before the first frame.
    if (!window->testAttribute(Qt::WA_WState_Created)) {
        centreByQtFrame();
    }
}

bool ScreenCentring::eventFilter(QObject* watched, QEvent* event) {
    if (!pending) {
        return false;
    }
    if (watched == window) {
        switch (event->type()) {
        case QEvent::Show:
            begin();
            break;
        case QEvent::Resize:
            if (window->isVisible()) {
                resized();
            }
            break;
        case QEvent::Hide:
            finish();
            break;
        default:
            break;
        }
    } else if (watched == window->windowHandle()) {
        switch (event->type()) {
        case QEvent::Expose:
            if (!exposed && window->windowHandle()->isExposed()) {
                exposed = true;
                announcementDue.setRemainingTime(AnnouncementWait);
            }
            settleSoon();
            break;
        case QEvent::Move:
        case QEvent::Resize:
            // Before the first exposure the place asked for on showing stands: the frame
            // is looked at once the exposure's frame is painted.
            if (exposed) {
                settleSoon();
            }
            break;
        default:
            break;
        }
    }
    return false;
}

void ScreenCentring::begin() {
    window->windowHandle()->installEventFilter(this);
    // Placed before it is mapped, the window asks the manager for this place.
    centreByQtFrame();
    settling->start();
}

void ScreenCentring::resized() {
    if (!exposed) {
        // The place asked for on showing was for the old size.
        centreByQtFrame();
        return;
    }
    settleSoon();
}

// The window's move, its resize and its first exposure arrive together when it is mapped,
// and each look at the frame asks the X server and waits for its answers: they are looked
// at once, after the frame that the exposure brings has been painted.
void ScreenCentring::settleSoon() {
    if (settleQueued) {
        return;
    }
    settleQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            settleQueued = false;
            settle();
        },
        Qt::QueuedConnection);
}

void ScreenCentring::finish() {
    pending = false;
    settling->stop();
}

void ScreenCentring::settle() {
    if (!pending || window->windowHandle() == nullptr) {
        return;
    }
    if (!X11Window::hasWindowManager(*window->windowHandle())) {
        // Without a manager the frame is Qt's to tell, and it tells it by the first exposure.
        centreByQtFrame();
        if (exposed) {
            finish();
        }
        return;
    }
    if (const std::optional<QRect> outer = announcedFrame()) {
        const QPoint corner = centredCorner(outer->size());
        if (outer->topLeft() != corner) {
            centredSince.invalidate();
            moveFrameTo(*outer, corner);
        } else if (exposed) {
            if (!centredSince.isValid()) {
                centredSince.start();
            } else if (centredSince.elapsed() >= SteadyPeriod.count()) {
                finish();
                return;
            }
        }
    } else if (exposed) {
        // Before it is shown, Qt may take the frame's size from a frame still being built
        // (one pixel square, or without its title bar), and the place asked for on showing
        // stands. Shown without an announcement, the window may be in the hands of a
        // manager that makes none, and Qt's idea of the frame is all there is.
        centreByQtFrame();
    }
    if (exposed && announcementDue.hasExpired()) {
        finish();
    }
}

// The window's frame where the X server has it, sized as the window manager announced it.
std::optional<QRect> ScreenCentring::announcedFrame() const {
    const QWindow& handle = *window->windowHandle();
    const std::optional<QMargins> extents = X11Window::frameExtents(handle);
    const std::optional<QPoint> origin = X11Window::origin(handle);
    if (!extents || !origin) {
        return std::nullopt;
    }
    return QRect(*origin, window->size()).marginsAdded(*extents);
}

QPoint ScreenCentring::centredCorner(const QSize& outer) const {
    const QScreen* screen =
        window->screen() != nullptr ? window->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen->geometry();
    return {area.x() + std::max(0, (area.width() - outer.width()) / 2),
            area.y() + std::max(0, (area.height() - outer.height()) / 2)};
}

// Qt's idea of the frame, and of where the window is, may be from before the framing: a
// move of the frame by it would land wrong, and one to where Qt believes the window already
// is would not be made at all. The window itself is sent where its frame belongs.
void ScreenCentring::moveFrameTo(const QRect& outer, QPoint corner) {
    QWindow& handle = *window->windowHandle();
    const std::optional<QPoint> origin = X11Window::origin(handle);
    if (!origin) {
        return;
    }
    X11Window::syncPosition(handle);
    handle.setPosition(corner + (*origin - outer.topLeft()));
}

void ScreenCentring::centreByQtFrame() {
    const QRect outer = window->frameGeometry();
    const QPoint corner = centredCorner(outer.size());
    if (outer.topLeft() != corner) {
        window->move(corner);
    }
}

} // namespace velkaro
