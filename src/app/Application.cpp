#include "app/Application.h"

#include "app/ErrorReport.h"
#include "ui/Image.h"

#include <QFontDatabase>
#include <QIcon>
#include <QPixmap>
#include <QWidget>

namespace velkaro {

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv) {
    setApplicationName(QString::fromLatin1(Title));
    setDesktopFileName(QStringLiteral("velkaro"));
    QIcon icon;
    for (const char* picture : {":/art/icon.png", ":/art/icon@2x.png"}) {
        icon.addPixmap(QPixmap::fromImage(Image::readPng(QString::fromLatin1(picture))));
    }
    setWindowIcon(icon);
    provideTahoma();
}

Application::~Application() = default;

void Application::provideTahoma() {
    // Asked of the font list rather than by matching a font: a match for a missing family
    // sorts every font for a fallback and loads one that nothing draws with.
    if (QFontDatabase::hasFamily(QStringLiteral("Tahoma"))) {
        return;
    }
#ifdef VELKARO_TAHOMA_DIR
    for (const char* file : {"/tahoma.ttf", "/tahomabd.ttf"}) {
        QFontDatabase::addApplicationFont(QStringLiteral(VELKARO_TAHOMA_DIR) + QLatin1String(file));
    }
#endif
}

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
