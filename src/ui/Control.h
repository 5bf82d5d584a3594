#pragma once

#include <QWidget>

namespace velkaro {

// A widget that reports every mouse press, the second press of a double click included,
// and keeps the press to itself rather than passing it on to its parent.
class Control : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

signals:
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint position);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

} // namespace velkaro
