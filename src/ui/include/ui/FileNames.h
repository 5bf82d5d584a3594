// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <filesystem>

namespace velkaro {

// File names are bytes on POSIX systems and UTF-16 on Windows: a path keeps them as the
// system gives them, and these pass one between Qt and the game.
namespace FileNames {

std::filesystem::path toPath(const QString& fileName);
QString fromPath(const std::filesystem::path& path);

} // namespace FileNames

} // namespace velkaro
