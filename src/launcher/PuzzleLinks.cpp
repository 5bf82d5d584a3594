// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "launcher/PuzzleLinks.h"

#include "files/FileDescriptor.h"
#include "launcher/Programs.h"
#include "launcher/Refusal.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace velkaro::launcher {

namespace {

// Keeps symbolic links to the shipped puzzles in the current folder in step with the puzzle
// folder. A trusted folder whose stamp file already holds the given stamp is left alone. Otherwise
// two lists are drawn up by comparing the names in both folders, broken links of ours are removed,
// one ln makes what is missing, and the stamp is written last. A refusal on the way leaves the
// stamp unwritten, so the next start tries again.
constexpr const char* StampFile = ".velkaro-puzzles";

struct CloseListing {
    void operator()(DIR* listing) const { closedir(listing); }
};

// The names of the puzzles in a folder: not hidden, ending in .sud.
std::vector<std::string> puzzleNames(const std::string& folder) {
    std::vector<std::string> names;
    const std::unique_ptr<DIR, CloseListing> listing(opendir(folder.c_str()));
    if (!listing) {
        return names;
    }
    while (const dirent* entry = readdir(listing.get())) {
        const std::string_view name = entry->d_name;
        // The names end up as link names and as arguments of ln; the stamp file is hidden and so
        // never among them.
        if (!name.starts_with('.') && name.ends_with(".sud")) {
            names.emplace_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool isLink(const std::string& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

// Follows links, so a link whose target is gone does not exist here although isLink() still finds
// it; stale() relies on that difference.
bool exists(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0;
}

bool sameFile(const std::string& one, const std::string& other) {
    struct stat first {};
    struct stat second {};
    return stat(one.c_str(), &first) == 0 && stat(other.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

std::string linkTarget(const std::string& link) {
    std::string target(4096, '\0');
    const ssize_t length = readlink(link.c_str(), target.data(), target.size());
    // readlink adds no terminating zero, so the length it returns sets the size; a failure gives
    // an empty target.
    target.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    return target;
}

// The stamp that the file records, of a regular file that is not a link: its first line,
// without the blanks around it, or nothing.
std::string recordedStamp() {
    // O_NONBLOCK keeps a named pipe under this name from holding up the start before fstat can
    // turn it away.
    const FileDescriptor file(open(StampFile, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (!file.isOpen() || fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return {};
    }
    std::string text(512, '\0');
    const ssize_t length = read(file.get(), text.data(), text.size());
    text.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    const auto end = text.find('\n');
    // A line without its newline in the first 512 bytes counts as no stamp, so one cut short is
    // never matched.
    if (end == std::string::npos) {
        return {};
    }
    text.resize(end);
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return {};
    }
    // For " abc " the first letter is at 1 and the last at 3, so 3 - 1 + 1 = 3 characters are
    // kept.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Without the stamp the links are only seen to again at the next start.
void record(const std::string& stamp) {
    // O_NOFOLLOW makes the open below fail on a link, so a link is removed first and a regular
    // file takes its place.
    if (isLink(StampFile)) {
        unlink(StampFile);
    }
    FileDescriptor file(
        open(StampFile, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!file.isOpen()) {
        return;
    }
    const std::string line = stamp + "\n";
    [[maybe_unused]] const ssize_t written = write(file.get(), line.data(), line.size());
    file.close();
}

} // namespace

void PuzzleLinks::seeToUnlessDone(const std::string& stamp, bool trusted) const {
    if (trusted && recordedStamp() == stamp) {
        return;
    }
    seeTo();
    record(stamp);
}

// A link that leads to its puzzle is seen to without reading it, and the links missing are
// made by one ln.
void PuzzleLinks::seeTo() const {
    const std::vector<std::string> gone = stale();
    const std::vector<std::string> wanted = missing();
    for (const std::string& link : gone) {
        // A link that is already gone is as good as removed.
        if (unlink(link.c_str()) != 0 && errno != ENOENT) {
            throw Refusal(link + " cannot be removed");
        }
    }
    if (wanted.empty()) {
        return;
    }
    // With -f, ln replaces what has the name, which missing() limits to links; -n replaces a link
    // to a folder instead of making the new link inside it.
    Programs::Run ln{{"ln", "-sfn", "-t", ".", "--"}};
    ln.arguments.insert(ln.arguments.end(), wanted.begin(), wanted.end());
    if (const int status = Programs::run(ln); status != 0) {
        throw Refusal::alreadySaid(status);
    }
}

bool PuzzleLinks::ledToByUs(const std::string& target) const {
    // The slash keeps "/a/puzzles-old/x.sud" from passing for a target in "/a/puzzles". Only the
    // text is compared, so this works for broken links too.
    return target.starts_with(puzzleFolder + "/") || target.starts_with(gameFolder + "/");
}

std::vector<std::string> PuzzleLinks::missing() const {
    std::vector<std::string> wanted;
    for (const std::string& name : puzzleNames(puzzleFolder)) {
        const std::string puzzle = puzzleFolder + "/" + name;
        if (isLink(name)) {
            // A working link that leads elsewhere stays unless it points into our folders; a
            // broken one is made anew wherever it led.
            if (sameFile(name, puzzle) || (exists(name) && !ledToByUs(linkTarget(name)))) {
                continue;
            }
        } else if (exists(name)) {
            continue;
        }
        wanted.push_back(puzzle);
    }
    return wanted;
}

std::vector<std::string> PuzzleLinks::stale() const {
    std::vector<std::string> gone;
    for (const std::string& name : puzzleNames(".")) {
        if (isLink(name) && !exists(name) && !exists(puzzleFolder + "/" + name) &&
            ledToByUs(linkTarget(name))) {
            gone.push_back(name);
        }
    }
    return gone;
}

} // namespace velkaro::launcher
