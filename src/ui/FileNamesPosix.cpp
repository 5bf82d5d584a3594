// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "ui/FileNames.h"

#include <QByteArray>
#include <QFile>

namespace velkaro {

// Converts file names between Qt strings and the byte strings of native paths, encoding and
// decoding with QFile's matching pair of functions.
std::filesystem::path FileNames::toPath(const QString& fileName) {
    return std::filesystem::path(QFile::encodeName(fileName).toStdString());
}

QString FileNames::fromPath(const std::filesystem::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

} // namespace velkaro
