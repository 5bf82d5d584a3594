// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "window/ContextMenuOnRelease.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QWidget>

namespace velkaro {

// Brings up the context menu when the right button is released instead of when it is pressed. An
// event filter drops the mouse's own menu requests, notes the window's position at the press and,
// at the release, sends a request to the widget under the pointer unless the window was moved in
// between. Requests from the keyboard pass through.
ContextMenuOnRelease::ContextMenuOnRelease(QWidget* window)
    : QObject(window)
    , window(window) {
    // Mouse events go to the child widgets, so a filter on the window alone would miss them.
    qApp->installEventFilter(this);
}

ContextMenuOnRelease::~ContextMenuOnRelease() {
    qApp->removeEventFilter(this);
}

bool ContextMenuOnRelease::isInWindow(const QObject* watched) const {
    // The type test must come first, as it makes the cast valid. Menus and dialogs are windows of
    // their own and do not match.
    return watched->isWidgetType() && static_cast<const QWidget*>(watched)->window() == window;
}

bool ContextMenuOnRelease::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    const bool interesting = type == QEvent::ContextMenu || type == QEvent::MouseButtonPress ||
                             type == QEvent::MouseButtonDblClick ||
                             type == QEvent::MouseButtonRelease;
    if (!interesting || !isInWindow(watched)) {
        return false;
    }
    switch (type) {
    case QEvent::ContextMenu:
        // Qt's own request from the mouse, made on the press; the release makes ours.
        return event->spontaneous() &&
               static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Mouse;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            windowAtPress = window->pos();
        }
        return false;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            released(*static_cast<QMouseEvent*>(event));
        }
        return false;
    default:
        return false;
    }
}

void ContextMenuOnRelease::released(const QMouseEvent& release) {
    const bool pressedHere = windowAtPress.has_value();
    // Has to run before the reset, since wasMoved() reads windowAtPress.
    const bool moved = pressedHere && wasMoved();
    // One press serves one release. A release that a child ignores goes on to its parent and
    // through the filter again, and then finds no press.
    windowAtPress.reset();
    const QPoint global = release.globalPosition().toPoint();
    const bool overWindow = window->rect().contains(window->mapFromGlobal(global));
    if (pressedHere && !moved && overWindow && QApplication::activePopupWidget() == nullptr) {
        requestMenuAt(global, release.modifiers());
    }
}

bool ContextMenuOnRelease::wasMoved() const {
    // Measures the window's movement, not the pointer's. With a drag distance of 10, a move by (6,
    // 4) counts and one by (6, 3) does not.
    return (window->pos() - *windowAtPress).manhattanLength() >= QApplication::startDragDistance();
}

void ContextMenuOnRelease::requestMenuAt(QPoint global, Qt::KeyboardModifiers modifiers) {
    QWidget* target = window->childAt(window->mapFromGlobal(global));
    if (target == nullptr) {
        target = window;
    }
    // An event sent with sendEvent() is not spontaneous, which is how eventFilter() tells it from
    // Qt's own and lets it through.
    QContextMenuEvent request(QContextMenuEvent::Mouse, target->mapFromGlobal(global), global,
                              modifiers);
    QCoreApplication::sendEvent(target, &request);
}

} // namespace velkaro
