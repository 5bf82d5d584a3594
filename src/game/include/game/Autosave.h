// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>

namespace velkaro {

// The running program's own file as the system names it, in bytes; empty where the system
// does not say.
std::filesystem::path runningExecutable();

// The position is kept from run to run in this file beside the executable.
std::filesystem::path autosavePathFor(const std::filesystem::path& executable);

// A regular file, or a link to one that may be followed, counts; its time stamp does not
// matter.
bool autosaveExists(const std::filesystem::path& autosave);

} // namespace velkaro
