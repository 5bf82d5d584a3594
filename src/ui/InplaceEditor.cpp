#include "ui/InplaceEditor.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace velkaro {

InplaceEditor::InplaceEditor(QWidget* parent)
    : QLineEdit(parent) {
    setFrame(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    setDragEnabled(false);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The line edit keeps 2 pixels at the left and 1 at the top; one more puts the text
    // 2 pixels from both edges.
    setTextMargins(0, 1, 0, 0);
    hide();
}

void InplaceEditor::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit gridKey(event);
        return;
    case Qt::Key_Escape:
        event->ignore();
        return;
    default:
        break;
    }
    const auto modifiers = event->modifiers();
    if (modifiers.testFlag(Qt::AltModifier) && !modifiers.testFlag(Qt::ControlModifier)) {
        // what Alt gives is a menu key, not text
        event->ignore();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

namespace {
// The middle button would paste the X11 selection.
bool swallowMiddleButton(QMouseEvent* event) {
    if (event->button() != Qt::MiddleButton) {
        return false;
    }
    event->accept();
    return true;
}
} // namespace

void InplaceEditor::mousePressEvent(QMouseEvent* event) {
    if (!swallowMiddleButton(event)) {
        QLineEdit::mousePressEvent(event);
    }
}

void InplaceEditor::mouseReleaseEvent(QMouseEvent* event) {
    if (!swallowMiddleButton(event)) {
        QLineEdit::mouseReleaseEvent(event);
    }
}

void InplaceEditor::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!swallowMiddleButton(event)) {
        QLineEdit::mouseDoubleClickEvent(event);
    }
}

} // namespace velkaro
