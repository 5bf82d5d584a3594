// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "widgets/TahomaFont.h"

#include "widgets/BoldFace.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QStandardPaths>

namespace velkaro {

namespace {
QString family() {
    return QString::fromLatin1(TahomaFont::Family);
}

// Wine's Tahoma Bold has the regular outlines with wider spacing: the regular face alone
// is registered, and bold text is the regular face emboldened by the font engine.
constexpr const char* RegularFile = "tahoma.ttf";

// Asked of the font list by name alone: matching a font for a missing family sorts every
// font for a fallback and loads one that nothing draws with, and even hasFamily() first
// runs the name through fontconfig's substitution rules, a million instructions at every
// start that the answer does not need.
bool systemHasTahoma() {
    return !QFontDatabase::styles(family()).isEmpty();
}
} // namespace

QStringList TahomaFont::searchFolders() {
    QStringList folders;
    for (const QString& data :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        folders << data + QLatin1String("/wine/fonts");
    }
    for (const char* build : {"/opt/wine-stable", "/opt/wine-devel", "/opt/wine-staging"}) {
        folders << QLatin1String(build) + QLatin1String("/share/wine/fonts");
    }
    folders << QStringLiteral("/usr/lib/wine/fonts") << QStringLiteral("/usr/lib64/wine/fonts")
            << QStringLiteral("/usr/share/fonts/truetype/wine");
    QString prefix = qEnvironmentVariable("WINEPREFIX");
    if (prefix.isEmpty()) {
        prefix = QDir::homePath() + QLatin1String("/.wine");
    }
    folders << prefix + QLatin1String("/drive_c/windows/Fonts");
    folders.removeDuplicates();
    return folders;
}

bool TahomaFont::provide() {
    if (systemHasTahoma()) {
        return true;
    }
    for (const QString& folder : searchFolders()) {
        const QString file = QDir(folder).filePath(QLatin1String(RegularFile));
        if (QFileInfo(file).isFile() && QFontDatabase::addApplicationFont(file) >= 0) {
            return true;
        }
    }
    return false;
}

QFont TahomaFont::font(int pixelHeight, bool bold) {
    QFont font(family());
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return BoldFace::drawnBold(font);
}

} // namespace velkaro
