// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "widgets/CellEditor.h"

#include "keys/SystemKeys.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace velkaro {

CellEditor::CellEditor(QWidget* parent)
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

void CellEditor::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit boardKey(event);
        return;
    case Qt::Key_Escape:
        event->ignore();
        return;
    default:
        break;
    }
    if (SystemKeys::isAltWithoutCtrl(event->modifiers())) {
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

void CellEditor::mousePressEvent(QMouseEvent* event) {
    if (!swallowMiddleButton(event)) {
        QLineEdit::mousePressEvent(event);
    }
}

void CellEditor::mouseReleaseEvent(QMouseEvent* event) {
    if (!swallowMiddleButton(event)) {
        QLineEdit::mouseReleaseEvent(event);
    }
}

void CellEditor::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!swallowMiddleButton(event)) {
        QLineEdit::mouseDoubleClickEvent(event);
    }
}

} // namespace velkaro
