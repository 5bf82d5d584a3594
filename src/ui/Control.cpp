/*
 * Each press emits mouseDown once; Qt delivers a double click's second press as its own event, so
 * that handler forwards it.
 */
#include "ui/Control.h"

#include <QMouseEvent>

namespace velkaro {

void Control::mousePressEvent(QMouseEvent* event) {
    event->accept();
    emit mouseDown(event->button(), event->modifiers(), event->position().toPoint());
}

void Control::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

} // namespace velkaro
