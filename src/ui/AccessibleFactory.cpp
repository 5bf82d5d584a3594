#include "ui/AccessibleFactory.h"

#include "ui/BoardAccessible.h"
#include "ui/CellEditorAccessible.h"
#include "ui/Image.h"
#include "ui/InplaceEditor.h"
#include "ui/Label.h"
#include "ui/LabelAccessible.h"
#include "ui/StringGrid.h"
#include "ui/TForm1.h"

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
    if (asksFor<StringGrid>(className)) {
        return new BoardAccessible(static_cast<StringGrid*>(object));
    }
    if (asksFor<InplaceEditor>(className)) {
        return new CellEditorAccessible(static_cast<InplaceEditor*>(object));
    }
    if (asksFor<Label>(className)) {
        return new LabelAccessible(static_cast<Label*>(object));
    }
    if (asksFor<Image>(className)) {
        return new QAccessibleWidget(static_cast<Image*>(object), QAccessible::Graphic);
    }
    // A plain widget would count as a pane; the borderless main window is still a window.
    if (asksFor<TForm1>(className)) {
        return new QAccessibleWidget(static_cast<TForm1*>(object), QAccessible::Window);
    }
    return nullptr;
}

} // namespace velkaro
