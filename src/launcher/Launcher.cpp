// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "launcher/Launcher.h"

#include "launcher/ErrorBox.h"
#include "launcher/Installation.h"
#include "launcher/PlayerFolder.h"
#include "launcher/Programs.h"
#include "launcher/PuzzleLinks.h"
#include "launcher/Refusal.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velkaro::launcher {

namespace {

// The base directory specification ignores a relative XDG_DATA_HOME.
std::string dataHome() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && data[0] == '/') {
        return data;
    }
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') {
        return std::string(home) + "/.local/share";
    }
    throw Refusal("neither XDG_DATA_HOME nor HOME names a folder to keep the game in");
}

bool isRunnableFile(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
           access(path.c_str(), X_OK) == 0;
}

// The game is started from the folder that was checked, through /proc/self/cwd, and finds
// its own folder through /proc/self/exe.
void requireProc() {
    struct stat status {};
    if (stat("/proc/self/cwd", &status) != 0 || !S_ISDIR(status.st_mode)) {
        throw Refusal("Velkaro cannot start: /proc is not mounted here, and the game needs it to "
                      "find its folder. Start it where /proc is mounted.",
                      Refusal::Heard::Aloud);
    }
}

void say(const std::string& message) {
    std::fprintf(stderr, "velkaro: %s\n", message.c_str());
}

} // namespace

int Launcher::start(int argc, char** argv) {
    try {
        const Installation installation = Installation::locate(argc > 0 ? argv[0] : nullptr);
        if (!isRunnableFile(installation.gameProgram())) {
            throw Refusal("the game is missing from " + installation.gameFolder());
        }
        if (argc > 1) {
            answerWithGame(installation, std::vector<std::string>(argv + 1, argv + argc));
        }
        play(installation);
    } catch (const Refusal& refusal) {
        if (!refusal.said()) {
            say(refusal.what());
            if (refusal.aloud()) {
                ErrorBox::show(refusal.what());
            }
        }
        return refusal.exitStatus();
    }
    return 1;
}

// Asked for its usage or version, the game answers without a window or a folder of the
// player's: nothing is copied for it.
void Launcher::answerWithGame(const Installation& installation,
                              const std::vector<std::string>& arguments) {
    installation.checkedGame();
    Programs::replaceBy(installation.gameProgram(), arguments);
    throw Refusal(installation.gameProgram() + " could not be run");
}

void Launcher::play(const Installation& installation) {
    requireProc();
    const PlayerFolder folder = PlayerFolder::enter(dataHome(), installation);
    if (!installation.puzzleFolder().empty()) {
        // What the links to the puzzles were made for: this game and this folder of
        // puzzles as it is now. A new game, or puzzles shipped or gone, and they are seen
        // to again.
        const std::string stamp = folder.installedGame().changeTime() + " " +
                                  FileStatus::of(installation.puzzleFolder() + "/").changeTime() +
                                  " " + installation.puzzleFolder();
        PuzzleLinks(installation.puzzleFolder(), installation.gameFolder())
            .seeToUnlessDone(stamp, folder.trusted());
    }
    // The kernel refuses to run a program from a file system mounted noexec, and says so
    // to this test already.
    if (faccessat(AT_FDCWD, "velkaro", X_OK, 0) != 0) {
        throw Refusal("Velkaro cannot start: its folder " + folder.name() +
                          " lies on a file system where programs may not run (mounted noexec). "
                          "Set XDG_DATA_HOME to a folder where they may, or copy " +
                          installation.gameProgram() +
                          " into a folder of your own where programs may run and start it from "
                          "there.",
                      Refusal::Heard::Aloud);
    }
    // A relative name would be made absolute by the folder's name as it was entered;
    // /proc/self/cwd is the folder itself.
    Programs::replaceBy("/proc/self/cwd/velkaro", {});
    throw Refusal("Velkaro cannot start: " + folder.name() +
                      "/velkaro could not be run; remove it and start again",
                  Refusal::Heard::Aloud);
}

} // namespace velkaro::launcher
