// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "ui/FileNames.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

namespace velkaro {

std::filesystem::path FileNames::toPath(const QString& fileName) {
#ifdef Q_OS_WIN
    // Qt's forward slashes become the backslashes that the system and its players write.
    return std::filesystem::path(QDir::toNativeSeparators(fileName).toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(fileName).toStdString());
#endif
}

QString FileNames::fromPath(const std::filesystem::path& path) {
#ifdef Q_OS_WIN
    return QString::fromStdWString(path.native());
#else
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
#endif
}

} // namespace velkaro
