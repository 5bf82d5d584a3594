#include "app/Application.h"

#include "app/ErrorReport.h"
#include "ui/AccessibleFactory.h"
#include "ui/Image.h"
#include "ui/TahomaFont.h"

#include <QIcon>
#include <QPixmap>
#include <QWidget>

namespace velkaro {

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv) {
    setApplicationName(QString::fromLatin1(Title));
    setDesktopFileName(QStringLiteral(VELKARO_APP_ID));
    QIcon icon;
    for (const char* picture : {":/art/icon.png", ":/art/icon@2x.png"}) {
        icon.addPixmap(QPixmap::fromImage(Image::readPng(QString::fromLatin1(picture))));
    }
    setWindowIcon(icon);
    TahomaFont::provide();
    AccessibleFactory::install();
}

Application::~Application() = default;

int Application::Run() {
    if (mainForm) {
        mainForm->show();
    }
    return exec();
}

void Application::HandleException(const std::exception& error) {
    ErrorReport::show(QString::fromLatin1(Title), error.what());
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        HandleException(error);
        return false;
    }
}

} // namespace velkaro
