// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QPoint>

class QMouseEvent;
class QWidget;

namespace velkaro {

// Moves a window as if its title bar had been pressed, whenever one of its drag surfaces is
// pressed (the second press of a double click included); the surface keeps the press. For the left
// button the window manager's own move is used where there is one. Otherwise the window follows the
// pointer until the button that started the move is released: the window manager's move would take
// the pointer away from the right button's context menu.
class WindowMover : public QObject {
    Q_OBJECT

public:
    explicit WindowMover(QWidget* window);
    ~WindowMover() override;

    // A press on this widget, the window or one of its children, starts a move.
    void addDragSurface(QWidget* surface);

    // Starts a move by this press, anchored where the press was.
    void startMove(const QMouseEvent& press);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class PointerWatch;

    // Every pointer event of the application, while a move is asked or followed.
    bool pointerEvent(QObject* watched, QEvent* event);
    bool startSystemMove();
    void follow(QPoint pointer);
    void watchEvents();
    void unwatchEventsWhenIdle();
    void followEvent(const QMouseEvent& mouse);
    void systemMoveEvent(const QMouseEvent& mouse);

    QWidget* window;
    PointerWatch* const pointerWatch;
    QPoint grabOffset;
    bool following = false;
    // The window manager was asked to move the window and has not been seen to end it.
    bool systemMoveAsked = false;
};

} // namespace velkaro
