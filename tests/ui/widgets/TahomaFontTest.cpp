// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "widgets/TahomaFont.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <optional>

using namespace velkaro;

namespace {

// Sets an environment variable for the life of the object.
class ScopedVariable {
public:
    // The old value is kept only if the variable was set, so one that was set but empty is told
    // apart from one that was not there.
    ScopedVariable(const char* name, const QByteArray& value)
        : name(name) {
        if (qEnvironmentVariableIsSet(name)) {
            before = qgetenv(name);
        }
        qputenv(name, value);
    }
    ~ScopedVariable() {
        if (before) {
            qputenv(name, *before);
        } else {
            qunsetenv(name);
        }
    }
    // A copy would put the old value back a second time, perhaps while the first object still
    // needs its own.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
    const char* name;
    std::optional<QByteArray> before;
};

// Adds up how dark the pixels are, white as 0 and black as 1, so a smoothed edge counts in part. A
// bolder face gives a larger sum.
double inkOf(const QFont& font, const QString& text) {
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    painter.end();
    double ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ink += (255 - qGray(image.pixel(x, y))) / 255.0;
        }
    }
    return ink;
}

// The first folder in search order that has the file wins; an empty string means that none has it.
QString freeTahomaFile(const QString& name) {
    for (const QString& folder : TahomaFont::searchFolders()) {
        const QString file = QDir(folder).filePath(name);
        if (QFileInfo(file).isFile()) {
            return file;
        }
    }
    return {};
}

TEST(TahomaFont, IsLookedForWhereTheRunningSystemKeepsItsData) {
    const ScopedVariable home("XDG_DATA_HOME", "/home/player/.local/share");
    const ScopedVariable system("XDG_DATA_DIRS", "/opt/games/share:/usr/share");
    const QStringList folders = TahomaFont::searchFolders();
    // indexOf() gives -1 for a missing folder, so the checks for more than 2 also prove that the
    // folder is listed.
    const auto place = [&](const char* folder) { return folders.indexOf(QLatin1String(folder)); };
    EXPECT_EQ(place("/home/player/.local/share/wine/fonts"), 0);
    EXPECT_EQ(place("/opt/games/share/wine/fonts"), 1);
    EXPECT_EQ(place("/usr/share/wine/fonts"), 2);
    EXPECT_GT(place("/opt/wine-stable/share/wine/fonts"), 2);
    EXPECT_GT(place("/usr/lib/wine/fonts"), 2);
}

TEST(TahomaFont, IsTheFaceOfTheProgram) {
    // QFontInfo tells the family really used, where QFont would only repeat the one asked for.
    EXPECT_EQ(QFontInfo(TahomaFont::font(19)).family().toStdString(), "Tahoma");
}

// Where the system itself offers Wine's Tahoma Bold (the regular outlines, spaced wider),
// bold text is still drawn bold.
TEST(TahomaFont, BoldDrawsBoldAlsoWhereTheSystemOffersWinesBoldFace) {
    const QString boldFile = freeTahomaFile(QStringLiteral("tahomabd.ttf"));
    if (boldFile.isEmpty()) {
        GTEST_SKIP() << "Wine's Tahoma Bold is not installed";
    }
    const int id = QFontDatabase::addApplicationFont(boldFile);
    ASSERT_GE(id, 0);
    // Styles and ink are taken while the bold face is registered; it is removed before the checks
    // so that later tests do not see it.
    const QStringList styles = QFontDatabase::styles(QStringLiteral("Tahoma"));
    const double bold = inkOf(TahomaFont::font(38, true), QStringLiteral("5"));
    const double regular = inkOf(TahomaFont::font(38, false), QStringLiteral("5"));
    QFontDatabase::removeApplicationFont(id);
    EXPECT_TRUE(styles.contains(QStringLiteral("Bold")))
        << styles.join(QLatin1Char(',')).toStdString();
    // A regular digit with an ink of 100 asks for at least 130 from the bold one.
    EXPECT_GE(bold, 1.3 * regular) << bold << " against " << regular;
}

} // namespace
