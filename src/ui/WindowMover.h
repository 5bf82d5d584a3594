#pragma once

#include <QObject>
#include <QPoint>

class QWidget;

namespace velkaro {

// Moves a window as if its title bar had been pressed. The window manager's own move is
// used where there is one; without it, the window follows the pointer until the button
// that started the move is released.
class WindowMover : public QObject {
    Q_OBJECT

public:
    explicit WindowMover(QWidget* window);

    // Starts a move by a press at this point of the window.
    void startMove(QPoint pressInWindow);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void stop();

    QWidget* window;
    QPoint grabOffset;
    bool following = false;
};

} // namespace velkaro
