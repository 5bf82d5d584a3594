// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "app/Application.h"

#include "app/FontListPreload.h"
#include "files/RunningExecutable.h"
#include "ui/AccessibleFactory.h"
#include "ui/FileNames.h"
#ifdef VELKARO_HAVE_ATSPI
#include "accessibility/AtSpiCallGuard.h"
#endif
#include "widgets/ArtPicture.h"
#include "widgets/TahomaFont.h"

#include <QIcon>
#include <QPixmap>
#include <QWidget>

namespace velkaro {

Application::Application(int& argc, char** argv, FontListPreload* fontList)
    : QApplication(argc, argv)
    , fontList(fontList) {
    // The name that every window, box and header shows, read back from Qt as
    // applicationDisplayName(): no display name of its own is set, as Qt would then add
    // it to the title of every other window (the file dialogs').
    setApplicationName(QStringLiteral("Velkaro"));
    setDesktopFileName(QStringLiteral(VELKARO_APP_ID));
    // Both sizes at a device pixel ratio of 1: the window manager is given an icon of 32
    // pixels and one of 64, where a twin of ratio 2 would reach it as a second one of 32.
    QIcon icon;
    for (const QImage& picture : {ArtPicture::icon.image(), ArtPicture::icon.twinImage()}) {
        icon.addPixmap(QPixmap::fromImage(picture));
    }
    setWindowIcon(icon);
    // Registered on the font list's thread where there is one, while this thread goes on.
    if (fontList != nullptr) {
        fontList->thenRegister([] { TahomaFont::provide(); });
    } else {
        TahomaFont::provide();
    }
    AccessibleFactory::install();
#ifdef VELKARO_HAVE_ATSPI
    new AtSpiCallGuard(this);
#endif
}

Application::~Application() {
    if (fontList != nullptr) {
        fontList->end();
    }
}

std::filesystem::path Application::executable() const {
    // The system's own name where it gives one: a folder whose name is not UTF-8 would not
    // survive a QString.
    std::filesystem::path running = runningExecutable();
    return running.empty() ? FileNames::toPath(applicationFilePath()) : running;
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        // qFatal does not return, so neither handler needs a result to hand back to Qt.
        qFatal("velkaro: an error reached the event loop: %s", error.what());
    } catch (...) {
        qFatal("velkaro: an unknown error reached the event loop");
    }
}

} // namespace velkaro
