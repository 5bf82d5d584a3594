// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "ui/AboutBox.h"

#include "keys/SystemKeys.h"
#include "widgets/ArtPicture.h"
#include "widgets/MnemonicLabel.h"
#include "widgets/Picture.h"
#include "widgets/TahomaFont.h"
#include "window/ScreenCentring.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

namespace velkaro {

// Builds a small modal box of fixed size, with its labels, picture and button placed by hand, and
// decides which keys close it. The button and the close-window key both end in reject(), while Esc
// is swallowed. A change of window state that minimises the box queues a call that restores it.
AboutBox::AboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , banner(new Picture(ArtPicture::banner, Picture::Placement::TopLeft, this))
    , name(new MnemonicLabel(QGuiApplication::applicationDisplayName(), this))
    , version(new MnemonicLabel(QStringLiteral("v1.0"), this))
    , motto(new MnemonicLabel(QStringLiteral("Japanese number wrestling for modern people"), this))
    , closeButton(new QPushButton(QStringLiteral("&Perhaps"), this)) {
    setWindowTitle(QStringLiteral("About"));
    setFont(TahomaFont::font(11));
    setFixedSize(249, 198);
    banner->setObjectName(QStringLiteral("banner"));
    banner->setGeometry(8, 160, 234, 30);
    banner->setAccessibleName(QStringLiteral("Sunset over a treeline"));
    name->setObjectName(QStringLiteral("name"));
    name->setFont(TahomaFont::font(27));
    name->move(76, 16);
    // The size follows from the text and font, so this comes after setFont.
    name->adjustSize();
    version->setObjectName(QStringLiteral("version"));
    version->move(111, 48);
    version->adjustSize();
    motto->setObjectName(QStringLiteral("motto"));
    motto->setGeometry(12, 72, 222, 41);
    motto->setWrapping(MnemonicLabel::Wrapping::WordWrap);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->setGeometry(86, 123, 73, 25);
    closeButton->setDefault(false);
    closeButton->setFocus();
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    new ScreenCentring(this);
}

// The same box can be run more than once, so each run puts the focus back on the button, wherever
// the last one left it.
int AboutBox::exec() {
    closeButton->setFocus();
    return QDialog::exec();
}

void AboutBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // The button is no cancel button: Esc leaves the box open.
        event->accept();
        return;
    }
    // Tested before QDialog sees the key, and returns so that a box already closed handles nothing
    // further.
    if (SystemKeys::isCloseWindow(*event)) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

void AboutBox::changeEvent(QEvent* event) {
    // Some window managers offer to minimise any dialog, whatever its hints say; a hidden
    // modal box would leave the program blocked behind a box nobody sees, so it comes back.
    if (event->type() == QEvent::WindowStateChange && isMinimized()) {
        // The zero timer waits until the event loop runs again, so the state is not changed from
        // inside its own change event; with the box as context, the call is dropped if the box is
        // destroyed first.
        QTimer::singleShot(0, this, &AboutBox::comeBackFromMinimised);
    }
    QDialog::changeEvent(event);
}

void AboutBox::comeBackFromMinimised() {
    // The box may have been closed or restored since the call was queued, and then nothing is left
    // to do.
    if (isVisible() && isMinimized()) {
        // Clears the minimised flag alone, so other flags such as maximised survive.
        setWindowState(windowState() & ~Qt::WindowMinimized);
        activateWindow();
    }
}

} // namespace velkaro
