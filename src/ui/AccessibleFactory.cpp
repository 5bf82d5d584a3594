// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "ui/AccessibleFactory.h"

#include "accessibility/BoardAccessible.h"
#include "accessibility/CellEditorAccessible.h"
#include "accessibility/MnemonicLabelAccessible.h"
#include "ui/MainWindow.h"
#include "widgets/BoardView.h"
#include "widgets/CellEditor.h"
#include "widgets/MnemonicLabel.h"
#include "widgets/Picture.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace velkaro {

namespace {
// Qt asks for the most derived class first and then for each base class in turn; an
// interface is built for the class itself only, never for one derived from it.
template <class Widget> bool asksFor(const QString& className) {
    return className == QLatin1String(Widget::staticMetaObject.className());
}
} // namespace

void AccessibleFactory::install() {
    QAccessible::installFactory(&AccessibleFactory::create);
}

QAccessibleInterface* AccessibleFactory::create(const QString& className, QObject* object) {
    if (asksFor<BoardView>(className)) {
        return new BoardAccessible(static_cast<BoardView*>(object));
    }
    if (asksFor<CellEditor>(className)) {
        return new CellEditorAccessible(static_cast<CellEditor*>(object));
    }
    if (asksFor<MnemonicLabel>(className)) {
        return new MnemonicLabelAccessible(static_cast<MnemonicLabel*>(object));
    }
    if (asksFor<Picture>(className)) {
        return new QAccessibleWidget(static_cast<Picture*>(object), QAccessible::Graphic);
    }
    // A plain widget would count as a pane; the borderless main window is still a window.
    if (asksFor<MainWindow>(className)) {
        return new QAccessibleWidget(static_cast<MainWindow*>(object), QAccessible::Window);
    }
    return nullptr;
}

} // namespace velkaro
