#pragma once

#include "ui/Control.h"

namespace velkaro {

// A filled rectangle with a one-pixel raised edge; its children lie inside the edge. The
// edge is drawn in the classic look, whatever the widget style.
class Panel : public Control {
    Q_OBJECT

public:
    explicit Panel(QColor color, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill;
};

} // namespace velkaro
