// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "app/Application.h"

#include "app/ErrorReport.h"
#include "ui/AccessibleFactory.h"
#ifdef VELKARO_HAVE_ATSPI
#include "ui/AtSpiCallGuard.h"
#endif
#include "ui/MainWindow.h"
#include "ui/Picture.h"
#include "ui/ProgramName.h"
#include "ui/TahomaFont.h"

#include <QIcon>
#include <QPixmap>
#include <QWidget>

namespace velkaro {

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv) {
    setApplicationName(ProgramName::text());
    setDesktopFileName(QStringLiteral(VELKARO_APP_ID));
    QIcon icon;
    for (const char* picture : {":/art/icon.png", ":/art/icon@2x.png"}) {
        icon.addPixmap(QPixmap::fromImage(Picture::readPng(QString::fromLatin1(picture))));
    }
    setWindowIcon(icon);
    TahomaFont::provide();
    AccessibleFactory::install();
#ifdef VELKARO_HAVE_ATSPI
    new AtSpiCallGuard(this);
#endif
}

Application::~Application() = default;

void Application::startGame(std::unique_ptr<MainWindow>& window, std::filesystem::path executable) {
    window = std::make_unique<MainWindow>(nullptr, std::move(executable));
    try {
        window->restoreOrWelcome();
    } catch (const std::exception& error) {
        reportError(error);
    }
}

void Application::reportError(const std::exception& error) {
    ErrorReport::show(ProgramName::text(), error.what());
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        reportError(error);
        return false;
    }
}

} // namespace velkaro
