// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "ui/FileNames.h"

#include <QDir>

namespace velkaro {

std::filesystem::path FileNames::toPath(const QString& fileName) {
    // Qt's forward slashes become the backslashes that the system and its players write.
    return std::filesystem::path(QDir::toNativeSeparators(fileName).toStdWString());
}

QString FileNames::fromPath(const std::filesystem::path& path) {
    return QString::fromStdWString(path.native());
}

} // namespace velkaro
