#pragma once

#include <QObject>
#include <QPoint>

class QWidget;

namespace velkaro {

// Moves a window as if its title bar had been pressed. For the left button the window
// manager's own move is used where there is one. Otherwise the window follows the pointer
// until the button that started the move is released: the window manager's move would take
// the pointer away from the right button's context menu.
class WindowMover : public QObject {
    Q_OBJECT

public:
    explicit WindowMover(QWidget* window);

    // Starts a move by a press of the button at this point of the window.
    void startMove(QPoint pressInWindow, Qt::MouseButton button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow(QPoint pointer);
    void stop();

    QWidget* window;
    QPoint grabOffset;
    bool following = false;
};

} // namespace velkaro
