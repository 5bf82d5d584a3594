#include "app/Application.h"

#include "app/ErrorReport.h"
#include "ui/AccessibleFactory.h"
#include "ui/Image.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QIcon>
#include <QPixmap>
#include <QWidget>

namespace velkaro {

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv) {
    setApplicationName(QString::fromLatin1(Title));
    setDesktopFileName(QStringLiteral("velkaro"));
    QIcon icon;
    for (const char* picture : {":/art/icon.png", ":/art/icon@2x.png", ":/art/icon-256.png"}) {
        icon.addPixmap(QPixmap::fromImage(Image::readPng(QString::fromLatin1(picture))));
    }
    setWindowIcon(icon);
    provideTahoma();
    AccessibleFactory::install();
}

Application::~Application() = default;

void Application::provideTahoma() {
    QFont wanted(QStringLiteral("Tahoma"));
    wanted.setStyleHint(QFont::SansSerif);
    if (QFontInfo(wanted).family().compare(QLatin1String("Tahoma"), Qt::CaseInsensitive) == 0) {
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
