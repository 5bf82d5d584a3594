#include "ui/TForm2.h"

#include "ui/Image.h"
#include "ui/Label.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

namespace velkaro {

TForm2* Form2 = nullptr;

namespace {
QFont tahoma(int pixelHeight) {
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixelHeight);
    return font;
}
} // namespace

TForm2::TForm2(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
    , Image1(new Image(QStringLiteral(":/art/banner.png"), Image::Placement::TopLeft,
                       Image::Transparency::Opaque, this))
    , Label1(new Label(QStringLiteral("Velkaro"), this))
    , Label2(new Label(QStringLiteral("v1.0"), this))
    , Label3(new Label(QStringLiteral("Japanese number wrestling for modern people"), this))
    , Button1(new QPushButton(QStringLiteral("&Perhaps"), this)) {
    setWindowTitle(QStringLiteral("About"));
    setFont(tahoma(11));
    setFixedSize(249, 198);
    Image1->setGeometry(8, 160, 234, 30);
    Label1->setFont(tahoma(27));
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
}

TForm2::~TForm2() {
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
    if (event->key() == Qt::Key_F4 && modifiers == Qt::AltModifier) {
        Close();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TForm2::showEvent(QShowEvent* event) {
    if (!placed) {
        placed = true;
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QSize outer = frameGeometry().size().expandedTo(size());
        move(screen.x() + std::max(0, (screen.width() - outer.width()) / 2),
             screen.y() + std::max(0, (screen.height() - outer.height()) / 2));
    }
    QDialog::showEvent(event);
}

} // namespace velkaro
