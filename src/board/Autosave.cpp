/*
 * Derives the autosave's path from the executable's folder alone and leaves the test for its
 * presence to SudFile.
 */
#include "board/Autosave.h"

#include "board/SudFile.h"

namespace velkaro {

std::filesystem::path autosavePathFor(const std::filesystem::path& executable) {
    return executable.parent_path() / "autosave.sud";
}

bool autosaveExists(const std::filesystem::path& autosave) {
    return SudFile::isPuzzleFile(autosave);
}

} // namespace velkaro
