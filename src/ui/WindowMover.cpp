#include "ui/WindowMover.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace velkaro {

WindowMover::WindowMover(QWidget* window)
    : QObject(window)
    , window(window) {}

void WindowMover::startMove(QPoint pressInWindow, Qt::MouseButton button) {
    const QPoint pointer = QCursor::pos();
    QWindow* handle = window->windowHandle();
    if (button != Qt::LeftButton) {
        follow(pointer);
        return;
    }
    if (handle != nullptr && QGuiApplication::platformName() == QLatin1String("xcb")) {
        // Under some window managers (openbox) Qt's idea of where a frameless window is can
        // be stale after it is mapped; the system move then anchors the pointer at the wrong
        // place and the window jumps. The pointer and the press tell where the window is.
        const QPoint origin = pointer - pressInWindow;
        if (handle->mapToGlobal(QPoint(0, 0)) != origin) {
            handle->setPosition(origin);
        }
    }
    if (handle != nullptr && handle->startSystemMove()) {
        return;
    }
    follow(pointer);
}

void WindowMover::follow(QPoint pointer) {
    grabOffset = pointer - window->pos();
    if (!following) {
        following = true;
        qApp->installEventFilter(this);
    }
}

void WindowMover::stop() {
    following = false;
    qApp->removeEventFilter(this);
}

bool WindowMover::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType()) {
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->buttons() == Qt::NoButton) {
            stop();
            return false;
        }
        window->move(mouse->globalPosition().toPoint() - grabOffset);
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton) {
            stop();
        }
        return false;
    default:
        return false;
    }
}

} // namespace velkaro
