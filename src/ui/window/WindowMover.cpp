// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "window/WindowMover.h"

#include "window/X11Window.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace velkaro {

// Watches the whole application's pointer events on the mover's behalf: the mover itself
// watches its drag surfaces, and an event to a surface passes both filters.
class WindowMover::PointerWatch : public QObject {
public:
    explicit PointerWatch(WindowMover* mover)
        : QObject(mover)
        , mover(mover) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        return mover->pointerEvent(watched, event);
    }

private:
    WindowMover* const mover;
};

WindowMover::WindowMover(QWidget* window)
    : QObject(window)
    , window(window)
    , pointerWatch(new PointerWatch(this)) {}

WindowMover::~WindowMover() = default;

void WindowMover::addDragSurface(QWidget* surface) {
    surface->installEventFilter(this);
}

bool WindowMover::eventFilter(QObject*, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick) {
        return false;
    }
    auto* press = static_cast<QMouseEvent*>(event);
    press->accept();
    startMove(*press);
    return true;
}

void WindowMover::startMove(const QMouseEvent& press) {
    if (press.button() == Qt::LeftButton && startSystemMove()) {
        return;
    }
    // Where the pointer is now would not do: on a busy machine it may already have moved on
    // by the time the press is handled, and the window would then trail it by that much.
    follow(press.globalPosition().toPoint());
}

bool WindowMover::startSystemMove() {
    QWindow* handle = window->windowHandle();
    if (handle == nullptr) {
        return false;
    }
    // The manager's move anchors the pointer at the place that Qt believes the window to
    // be; where that is stale the window would jump at the first step.
    X11Window::syncPosition(*handle);
    if (!handle->startSystemMove()) {
        return false;
    }
    systemMoveAsked = true;
    watchEvents();
    return true;
}

void WindowMover::follow(QPoint pointer) {
    grabOffset = pointer - window->pos();
    following = true;
    watchEvents();
}

void WindowMover::watchEvents() {
    // Installing again only moves the filter to the front, so it is never installed twice.
    qApp->installEventFilter(pointerWatch);
}

void WindowMover::unwatchEventsWhenIdle() {
    if (!following && !systemMoveAsked) {
        qApp->removeEventFilter(pointerWatch);
    }
}

bool WindowMover::pointerEvent(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (!watched->isWidgetType() ||
        (type != QEvent::MouseMove && type != QEvent::MouseButtonPress &&
         type != QEvent::MouseButtonDblClick && type != QEvent::MouseButtonRelease)) {
        return false;
    }
    const auto& mouse = *static_cast<QMouseEvent*>(event);
    if (systemMoveAsked) {
        systemMoveEvent(mouse);
    }
    if (!following) {
        unwatchEventsWhenIdle();
        return false;
    }
    followEvent(mouse);
    unwatchEventsWhenIdle();
    // While the window follows the pointer, the moves are the window's, not the widgets'.
    return following && type == QEvent::MouseMove;
}

void WindowMover::systemMoveEvent(const QMouseEvent& mouse) {
    const QEvent::Type type = mouse.type();
    // While the manager runs its move it holds the pointer, and no button event comes here.
    // A release that does come here was over before the manager took the pointer: the move
    // would go on until the next click, which it would swallow.
    if (type == QEvent::MouseButtonRelease && mouse.button() == Qt::LeftButton) {
        X11Window::cancelMove(*window->windowHandle());
        systemMoveAsked = false;
    } else if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
        // A new press comes here only once the manager's move is over.
        systemMoveAsked = false;
    }
}

void WindowMover::followEvent(const QMouseEvent& mouse) {
    switch (mouse.type()) {
    case QEvent::MouseMove:
        if (mouse.buttons() == Qt::NoButton) {
            following = false;
            return;
        }
        window->move(mouse.globalPosition().toPoint() - grabOffset);
        return;
    case QEvent::MouseButtonRelease:
        if (mouse.buttons() == Qt::NoButton) {
            following = false;
        }
        return;
    default:
        return;
    }
}

} // namespace velkaro
