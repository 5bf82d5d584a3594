/*
 * Builds a small fixed-size modal box and gives its ways out one result, mrCancel. The button and
 * Alt+F4 go through Close, while a close request from the window system lands in closeEvent, which
 * calls done itself. Escape is swallowed, and a box minimised while it is shown is brought back
 * from the event loop.
 */
#include "ui/TForm2.h"

#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/ScreenCentring.h"
#include "ui/TahomaFont.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QTimer>

namespace velkaro {

TForm2* Form2 = nullptr;

TForm2::TForm2(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , Image1(new Image(QStringLiteral(":/art/banner.png"), Image::Placement::TopLeft,
                       Image::Transparency::Opaque, this))
    , Label1(new Label(QStringLiteral("Velkaro"), this))
    , Label2(new Label(QStringLiteral("v1.0"), this))
    , Label3(new Label(QStringLiteral("Japanese number wrestling for modern people"), this))
    , Button1(new QPushButton(QStringLiteral("&Perhaps"), this)) {
    setWindowTitle(QStringLiteral("About"));
    setFont(TahomaFont::font(11));
    setFixedSize(249, 198);
    Image1->setGeometry(8, 160, 234, 30);
    Image1->setAccessibleName(QStringLiteral("Sunset over a treeline"));
    Label1->setFont(TahomaFont::font(27));
    Label1->move(76, 16);
    Label1->adjustToCaption();
    Label2->move(111, 48);
    Label2->adjustToCaption();
    Label3->setGeometry(12, 72, 222, 41);
    Label3->setWrapping(Label::Wrapping::WordWrap);
    Button1->setGeometry(86, 123, 73, 25);
    Button1->setDefault(false);
    Button1->setFocus();
    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
    new ScreenCentring(this);
}

TForm2::~TForm2() {
    // Another box may have taken over the global, so it is cleared only while it still points
    // here.
    if (Form2 == this) {
        Form2 = nullptr;
    }
}

int TForm2::ShowModal() {
    Button1->setFocus();
    return exec();
}

void TForm2::Close() {
    done(mrCancel);
}

void TForm2::Button1Click() {
    Close();
}

void TForm2::closeEvent(QCloseEvent* event) {
    // The base handler is left out because it would go through reject, which gives the result 0
    // instead of mrCancel. A box already hidden keeps the result it has.
    if (isVisible()) {
        done(mrCancel);
    }
    event->accept();
}

void TForm2::keyPressEvent(QKeyEvent* event) {
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Escape) {
        // The button is no cancel button: Esc leaves the box open.
        event->accept();
        return;
    }
    // The match is exact: Alt+Shift+F4 goes on to QDialog, but a keypad flag makes no difference.
    if (event->key() == Qt::Key_F4 && modifiers == Qt::AltModifier) {
        Close();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TForm2::changeEvent(QEvent* event) {
    // Some window managers offer to minimise any dialog, whatever its hints say; a hidden
    // modal box would leave the program blocked behind a box nobody sees, so it comes back.
    if (event->type() == QEvent::WindowStateChange && isMinimized()) {
        // The restore waits until this state change has been fully handled.
        QTimer::singleShot(0, this, &TForm2::comeBackFromMinimised);
    }
    QDialog::changeEvent(event);
}

void TForm2::comeBackFromMinimised() {
    // By the time the timer fires, the box may have been closed or restored already. Only the
    // minimised bit is cleared, so other window states survive.
    if (isVisible() && isMinimized()) {
        setWindowState(windowState() & ~Qt::WindowMinimized);
        activateWindow();
    }
}

} // namespace velkaro
