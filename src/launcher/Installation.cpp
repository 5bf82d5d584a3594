// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "launcher/Installation.h"

#include "launcher/FileStatus.h"
#include "launcher/Programs.h"
#include "launcher/Refusal.h"

#include <climits>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace velkaro::launcher {

namespace {

// The physical folder that a path names, or nothing when it names no folder that may be
// entered.
std::string physicalFolder(const std::string& path) {
    const std::unique_ptr<char, decltype(&std::free)> resolved(realpath(path.c_str(), nullptr),
                                                               &std::free);
    if (!resolved) {
        return {};
    }
    struct stat status {};
    if (stat(resolved.get(), &status) != 0 || !S_ISDIR(status.st_mode) ||
        access(resolved.get(), X_OK) != 0) {
        return {};
    }
    return resolved.get();
}

// As the shell's printf %q quotes a word.
std::string shellQuoted(const std::string& text) {
    if (text.empty()) {
        return "''";
    }
    std::string quoted;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const unsigned char character = static_cast<unsigned char>(text[at]);
        if (character < 0x20 || character == 0x7f) {
            // A control character has no backslash form: the whole word is quoted.
            std::string escaped = "$'";
            for (const char each : text) {
                if (each == '\'' || each == '\\') {
                    escaped += '\\';
                }
                escaped += each;
            }
            return escaped + "'";
        }
        constexpr std::string_view Special = " \t\"'\\|&;()<>!{}*[?]^$`,";
        const bool leading = at == 0 && (character == '~' || character == '#');
        if (leading || Special.find(static_cast<char>(character)) != std::string_view::npos) {
            quoted += '\\';
        }
        quoted += static_cast<char>(character);
    }
    return quoted;
}

// The installed game, which the launcher copies: refused when others may change it (an
// install made under umask 000, say), since the player would run whatever they put there.
void refuseOpenToOthers(const std::string& path, const FileStatus& status) {
    if (status.openToOthers()) {
        throw Refusal(path +
                      " may be changed by other users, so it is not started; whoever installed "
                      "the game can close it with: chmod go-w " +
                      shellQuoted(path));
    }
}

std::string parentOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// The launcher's own file: what the system ran, or, where /proc is not mounted, the name
// it was started by, looked up on the PATH as the system did.
std::string launcherFile(const char* startedAs) {
    char own[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", own, sizeof own - 1);
    if (length > 0 && own[0] == '/') {
        std::string path(own, static_cast<std::size_t>(length));
        if (access(path.c_str(), F_OK) == 0) {
            return path;
        }
    }
    const std::string name = startedAs ? startedAs : "";
    const std::string found = name.find('/') != std::string::npos ? name : Programs::find(name);
    if (found.empty()) {
        return {};
    }
    const std::unique_ptr<char, decltype(&std::free)> resolved(realpath(found.c_str(), nullptr),
                                                               &std::free);
    return resolved ? std::string(resolved.get()) : std::string();
}

std::string folderFromLauncher(const std::string& launcherFolder, const std::string& folder) {
    return physicalFolder(folder.starts_with('/') ? folder : launcherFolder + "/" + folder);
}

} // namespace

FileStatus Installation::checkedGame() const {
    refuseOpenToOthers(gameDirectory, FileStatus::of(gameDirectory));
    const FileStatus game = FileStatus::of(gameProgram());
    refuseOpenToOthers(gameProgram(), game);
    return game;
}

Installation Installation::locate(const char* startedAs) {
    const std::string launcher = launcherFile(startedAs);
    if (launcher.empty()) {
        throw Refusal("the launcher cannot be found");
    }
    const std::string launcherFolder = physicalFolder(parentOf(launcher));
    if (launcherFolder.empty()) {
        throw Refusal("the launcher's folder cannot be entered");
    }
    std::string game = folderFromLauncher(launcherFolder, VELKARO_GAME_DIR_FROM_LAUNCHER);
    if (game.empty()) {
        throw Refusal("the installed game cannot be found");
    }
    return Installation(std::move(game),
                        folderFromLauncher(launcherFolder, VELKARO_PUZZLE_DIR_FROM_LAUNCHER));
}

} // namespace velkaro::launcher
