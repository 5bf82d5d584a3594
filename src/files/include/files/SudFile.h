// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include "board/Position.h"

#include <filesystem>

namespace velkaro {

// Reading and writing .sud files on disk. Every failure is a FileError.
//
// File names are bytes, kept as they are from the caller to the system. A symbolic link is
// followed only where the player may trust it (see FolderEntry): a link that another user
// planted is neither read through nor written through.
//
// Another program that holds an advisory lock on the file (flock) shuts us out the way a
// program holding a file open for writing does on Windows: a shared lock is taken for
// reading and an exclusive one for replacing, neither waits.
namespace SudFile {

// Reads the whole board before anything is handed back, so that a failure leaves the
// caller's game untouched.
Position read(const std::filesystem::path& path);

// Whether the path names a regular file that read would open.
bool isRegularFile(const std::filesystem::path& path);

// What a save does after it has succeeded with the temporary files that earlier saves of
// the same file left when they were killed: finding them lists the whole folder, which
// costs more than the save itself. A program that saves one file again and again looks for
// them at its first save only; nothing leaves new ones behind while it runs.
enum class Leftovers { Remove, Keep };

// Replaces the file atomically: the new content is written and flushed to a temporary
// file beside it, which then takes the old file's place. On any failure the old file
// is left as it was. Only a folder that takes no new file from the player, holding a
// file that the player may write, has that file written over in place.
void write(const std::filesystem::path& path, const Position& position,
           Leftovers leftovers = Leftovers::Remove);

// The prefix of the temporary files that a save of this path may leave behind when it
// is killed; a later successful save that is asked to removes those of the player's that
// nobody holds.
std::string temporaryPrefix(const std::filesystem::path& path);

} // namespace SudFile

} // namespace velkaro
