#pragma once

#include <QObject>

class QWidget;

namespace velkaro {

// Places a window centred on its screen when it first shows, its frame included. The size
// of the frame that a window manager puts around it is known only once the window has been
// framed, so the window is placed again when it is first exposed, and then left where it is.
class ScreenCentring : public QObject {
    Q_OBJECT

public:
    explicit ScreenCentring(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void centre();

    QWidget* const window;
    bool pending = true;
};

} // namespace velkaro
