#pragma once

#include "board/Position.h"

#include <filesystem>

namespace velkaro {

// Reading and writing .sud files on disk. Every failure is an InOutError.
//
// Another program that holds an advisory lock on the file (flock) shuts us out the way a
// program holding a file open for writing does on Windows: a shared lock is taken for
// reading and an exclusive one for replacing, neither waits.
class SudFile {
public:
    // Reads the whole board before anything is handed back, so that a failure leaves the
    // caller's game untouched.
    static Position read(const std::filesystem::path& path);

    // Replaces the file atomically: the new content is written and flushed to a temporary
    // file beside it, which then takes the old file's place. On any failure the old file
    // is left as it was.
    static void write(const std::filesystem::path& path, const Position& position);

    // The prefix of the temporary files that a save of this path may leave behind when it
    // is killed; the next successful save removes them.
    static std::string temporaryPrefix(const std::filesystem::path& path);
};

} // namespace velkaro
