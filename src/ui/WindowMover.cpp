#include "ui/WindowMover.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace velkaro {

WindowMover::WindowMover(QWidget* window)
    : QObject(window)
    , window(window) {}

void WindowMover::startMove(QPoint globalPointer) {
    QWindow* handle = window->windowHandle();
    if (handle != nullptr && handle->startSystemMove()) {
        return;
    }
    grabOffset = globalPointer - window->pos();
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
