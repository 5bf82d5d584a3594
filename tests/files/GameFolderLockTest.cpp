// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "files/GameFolderLock.h"

#include "support/FailingFlock.h"
#include "support/TempDir.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

using namespace velkaro;
using namespace velkaro::testing;

namespace {

// A game in another process, of this player or of another user, that holds the folder
// until it is killed.
class GameInAnotherProcess {
public:
    // Returns only once the child has reported, through a pipe, that it holds the lock, so a test
    // can rely on the folder being taken from the next line on. Throws when the child could not
    // take it. A null user leaves the child running as the current user.
    GameInAnotherProcess(const std::filesystem::path& folder,
                         const std::filesystem::path& playersFolder, const passwd* user = nullptr) {
        // Made before the fork, so that parent and child share the same pipe.
        int ready[2];
        if (::pipe(ready) != 0) {
            throw std::runtime_error("pipe");
        }
        child = ::fork();
        if (child == 0) {
            char held = 0;
            // The groups go first and the user last: once setuid has given up root, the process
            // may no longer change its groups.
            if (user == nullptr || (::setgroups(0, nullptr) == 0 && ::setgid(user->pw_gid) == 0 &&
                                    ::setuid(user->pw_uid) == 0)) {
                try {
                    const auto lock = GameFolderLock::tryTake(folder, playersFolder);
                    held = lock ? 1 : 0;
                    // Sent from inside the scope of the lock, and the pause that follows keeps the
                    // child in that scope, so the lock stays held until the kill. A refused lock
                    // sends 0 and waits there too, until the parent ends it.
                    [[maybe_unused]] auto written = ::write(ready[1], &held, 1);
                    ::pause();
                } catch (const std::system_error&) {
                }
            }
            // Reached with held still 0 when the change of user failed or tryTake threw, so the
            // parent hears of the failure. The _exit after it skips the exit handlers and stream
            // buffers copied from the test program.
            [[maybe_unused]] auto written = ::write(ready[1], &held, 1);
            ::_exit(0);
        }
        ::close(ready[1]);
        char held = 0;
        // Blocks until the child reports. The parent has closed its own write end, so a child that
        // dies silently, or a fork that failed, gives end of file here instead of a wait without
        // end.
        const bool told = ::read(ready[0], &held, 1) == 1;
        ::close(ready[0]);
        if (!told || held != 1) {
            // The destructor does not run for an object whose constructor throws, so the child has
            // to be ended here.
            kill();
            throw std::runtime_error("the other game could not take the folder");
        }
    }
    ~GameInAnotherProcess() { kill(); }
    // A copy would hold the same process number, and both would signal and wait for it.
    GameInAnotherProcess(const GameInAnotherProcess&) = delete;
    GameInAnotherProcess& operator=(const GameInAnotherProcess&) = delete;

    // As SIGKILL or a crash ends it: no code of its own runs.
    void kill() {
        // The guard matters: kill with -1 would signal every process this user may signal.
        if (child > 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
            // Makes a second call do nothing, as when a test kills the game itself and the
            // destructor follows. The wait before this means the child has ended, and its open
            // files are closed, when kill() returns.
            child = -1;
        }
    }

private:
    pid_t child = -1;
};

// A game folder, and a runtime folder of the player's for the lock.
struct Folders {
    Folders() {
        std::filesystem::create_directory(dir / "game");
        std::filesystem::create_directory(dir / "runtime");
        // Set explicitly to 0700, whatever the umask made of the new folder.
        std::filesystem::permissions(dir / "runtime", std::filesystem::perms::owner_all);
    }
    std::filesystem::path game() const { return dir / "game"; }
    std::filesystem::path runtime() const { return dir / "runtime"; }

    TempDir dir;
};

// The order carries the test: refused while the other game lives, granted after its death, then
// refused again because the lock variable still holds the folder. A refusal is an empty result,
// not an exception.
TEST(GameFolderLock, IsHeldByOneGameUntilThatGameIsKilled) {
    const Folders folders;
    GameInAnotherProcess other(folders.game(), folders.runtime());
    EXPECT_FALSE(GameFolderLock::tryTake(folders.game(), folders.runtime()));
    other.kill();
    const auto lock = GameFolderLock::tryTake(folders.game(), folders.runtime());
    EXPECT_TRUE(lock);
    EXPECT_FALSE(GameFolderLock::tryTake(folders.game(), folders.runtime()))
        << "a second start in this process";
}

TEST(GameFolderLock, EveryPathToTheFolderSharesItAndAnotherFolderHasItsOwn) {
    const Folders folders;
    std::filesystem::create_directory(folders.dir / "other");
    std::filesystem::create_directory_symlink(folders.game(), folders.dir / "link");
    const auto lock = GameFolderLock::tryTake(folders.game(), folders.runtime());
    ASSERT_TRUE(lock);
    // The symlink and the dotted path are both tried while the first lock is held, so a lock named
    // after the path's spelling would wrongly be granted.
    EXPECT_FALSE(GameFolderLock::tryTake(folders.dir / "link", folders.runtime()));
    EXPECT_FALSE(GameFolderLock::tryTake(folders.dir / "game/../game", folders.runtime()));
    EXPECT_EQ(GameFolderLock::keyOf(folders.dir / "link"), GameFolderLock::keyOf(folders.game()));
    EXPECT_NE(GameFolderLock::keyOf(folders.dir / "other"), GameFolderLock::keyOf(folders.game()));
    // Taken while the game folder's lock is still held in the same runtime folder, so the two
    // locks must not collide there.
    EXPECT_TRUE(GameFolderLock::tryTake(folders.dir / "other", folders.runtime()));
}

// Anyone who may read a game folder could hold a lock on the folder itself; the lock lies
// where only the player reaches.
TEST(GameFolderLock, AnotherUsersGameInTheFolderKeepsNoGameOfThePlayersFromStarting) {
    const passwd* const nobody = ::getpwnam("nobody");
    if (::geteuid() != 0 || nobody == nullptr) {
        GTEST_SKIP() << "needs root, to run a game as another user";
    }
    const Folders folders;
    // The child gives up root before it takes the lock, so it needs read and search rights (0755)
    // on the temporary folder as well as on the game folder inside it.
    std::filesystem::permissions(folders.dir.path(), std::filesystem::perms::owner_all |
                                                         std::filesystem::perms::group_read |
                                                         std::filesystem::perms::group_exec |
                                                         std::filesystem::perms::others_read |
                                                         std::filesystem::perms::others_exec);
    std::filesystem::permissions(folders.game(), std::filesystem::perms::owner_all |
                                                     std::filesystem::perms::group_read |
                                                     std::filesystem::perms::group_exec |
                                                     std::filesystem::perms::others_read |
                                                     std::filesystem::perms::others_exec);
    std::filesystem::create_directory(folders.dir / "their-runtime");
    ASSERT_EQ(::chown((folders.dir / "their-runtime").c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    // With the owner now nobody, 0700 lets the other user's game put its lock here, in a folder
    // apart from the player's.
    std::filesystem::permissions(folders.dir / "their-runtime", std::filesystem::perms::owner_all);

    // Stays alive to the end of the test, so the player's attempt below happens while the other
    // user's game holds its own lock.
    GameInAnotherProcess theirs(folders.game(), folders.dir / "their-runtime", nobody);
    EXPECT_TRUE(GameFolderLock::tryTake(folders.game(), folders.runtime()));
}

// A lock that cannot be taken is an error that says which lock and why, never a start as if
// no game ran.
TEST(GameFolderLock, ALockThatCannotBeTakenIsAnErrorNamingTheLock) {
    struct Case {
        const char* what;
        // The errno that the next flock is to fail with; 0 injects nothing, so the second case
        // fails through its missing folder alone.
        int flockError;
        const char* playersFolder;
        std::errc expected;
    };
    const Case cases[] = {
        {"a file system without locks", ENOLCK, "runtime", std::errc::no_lock_available},
        {"a runtime folder that is not there", 0, "gone", std::errc::no_such_file_or_directory},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        const Folders folders;
        failNextFlock(each.flockError);
        try {
            GameFolderLock::tryTake(folders.game(), folders.dir / each.playersFolder);
            ADD_FAILURE() << "the lock was taken";
        } catch (const std::system_error& error) {
            // Two error codes are equal only if their categories match too, so the exception must
            // carry the generic category, not just the right number.
            EXPECT_EQ(error.code(), std::make_error_code(each.expected));
            EXPECT_NE(std::string(error.what()).find((folders.dir / each.playersFolder).string()),
                      std::string::npos)
                << error.what();
        }
        // Clears a failure that was not used up, for instance when tryTake threw before it reached
        // flock, so that it cannot spill into the next case.
        failNextFlock(0);
    }
}

// Root may open any folder; these run as an unprivileged user.
TEST(UnprivilegedGameFolderLock, AFolderThePlayerMayWriteButNotOpenHasItsLockAllTheSame) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "runs as an unprivileged user in its own test entry";
    }
    const Folders folders;
    // Mode 0333 allows writing and searching but not reading, so opening the folder to read it
    // fails. The mode goes back to 0700 before the checks, whatever their result.
    ASSERT_EQ(::chmod(folders.game().c_str(), 0333), 0);
    const auto first = GameFolderLock::tryTake(folders.game(), folders.runtime());
    // Tried while first is still in scope, so a refusal here shows that the first lock is really
    // held.
    const auto second = GameFolderLock::tryTake(folders.game(), folders.runtime());
    ::chmod(folders.game().c_str(), 0700);
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
}

} // namespace
