#pragma once

#include <filesystem>

namespace velkaro {

// The position is kept from run to run in this file beside the executable.
std::filesystem::path autosavePathFor(const std::filesystem::path& executable);

// A regular file, or a link to one that may be followed, counts; its time stamp does not
// matter.
bool autosaveExists(const std::filesystem::path& autosave);

} // namespace velkaro
