#include "board/Autosave.h"

namespace velkaro {

std::filesystem::path autosavePathFor(const std::filesystem::path& executable) {
    return executable.parent_path() / "autosave.sud";
}

bool autosaveExists(const std::filesystem::path& autosave) {
    std::error_code error;
    return std::filesystem::is_regular_file(autosave, error);
}

} // namespace velkaro
