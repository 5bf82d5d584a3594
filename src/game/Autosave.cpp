// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "game/Autosave.h"

#include "files/SudFile.h"

namespace velkaro {

// Finds the running program through Linux's /proc link and derives the autosave's path from it; a
// link that cannot be read gives an empty path, not an exception.
std::filesystem::path runningExecutable() {
#ifdef __linux__
    std::error_code error;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        return executable;
    }
#endif
    return {};
}

// An empty path gives a bare "autosave.sud", relative to the working directory.
std::filesystem::path autosavePathFor(const std::filesystem::path& executable) {
    return executable.parent_path() / "autosave.sud";
}

bool autosaveExists(const std::filesystem::path& autosave) {
    return SudFile::isPuzzleFile(autosave);
}

} // namespace velkaro
