// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "files/GameFolderLock.h"

#include "support/TempDir.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace velkaro;
using namespace velkaro::testing;

namespace {

// A game in another process that holds the folder until it is killed.
class GameInAnotherProcess {
public:
    // Returns only once the child has reported that it holds the folder, so a test can try for the
    // lock straight away without sleeping.
    explicit GameInAnotherProcess(const std::filesystem::path& folder) {
        int ready[2];
        if (::pipe(ready) != 0) {
            throw std::runtime_error("pipe");
        }
        child = ::fork();
        if (child == 0) {
            // The lock lives in the child's own scope and is held while the child sleeps in
            // pause().
            const auto lock = GameFolderLock::tryTake(folder);
            // Getting a lock object is not enough: tryTake also returns one that does not hold the
            // folder when the folder cannot be locked.
            const char held = lock && lock->holdsTheFolder() ? 1 : 0;
            [[maybe_unused]] auto written = ::write(ready[1], &held, 1);
            ::pause();
            ::_exit(0);
        }
        ::close(ready[1]);
        char held = 0;
        // Blocks until the child writes its byte. The parent has closed its own write end by now,
        // so a child that dies first gives end of file and not an endless wait.
        const bool told = ::read(ready[0], &held, 1) == 1;
        ::close(ready[0]);
        if (!told || held != 1) {
            throw std::runtime_error("the other game could not take the folder");
        }
    }
    ~GameInAnotherProcess() { kill(); }
    GameInAnotherProcess(const GameInAnotherProcess&) = delete;
    GameInAnotherProcess& operator=(const GameInAnotherProcess&) = delete;

    // As SIGKILL or a crash ends it: no code of its own runs.
    void kill() {
        // Makes a second call harmless, as when the destructor follows an explicit kill(). The
        // check matters because a process number of -1 would send the signal to every process this
        // one may signal.
        if (child > 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
            child = -1;
        }
    }

private:
    pid_t child = -1;
};

TEST(GameFolderLock, IsHeldByOneGameUntilThatGameIsKilled) {
    TempDir dir;
    GameInAnotherProcess other(dir.path());
    EXPECT_FALSE(GameFolderLock::tryTake(dir.path()));
    other.kill();
    // Needs no retry: kill() has waited for the other process to end, and its lock went with it.
    const auto lock = GameFolderLock::tryTake(dir.path());
    ASSERT_TRUE(lock);
    EXPECT_TRUE(lock->holdsTheFolder());
    // The first lock is still alive here. A lock that belongs to the process as a whole, as POSIX
    // record locks do, would let this second attempt through.
    EXPECT_FALSE(GameFolderLock::tryTake(dir.path())) << "a second start in this process";
}

TEST(GameFolderLock, EveryPathToTheFolderSharesItAndAnotherFolderHasItsOwn) {
    TempDir dir;
    std::filesystem::create_directory(dir / "game");
    std::filesystem::create_directory(dir / "other");
    std::filesystem::create_directory_symlink(dir / "game", dir / "link");
    const auto lock = GameFolderLock::tryTake(dir / "game");
    ASSERT_TRUE(lock);
    EXPECT_FALSE(GameFolderLock::tryTake(dir / "link"));
    // The lock goes by the folder itself and not by the spelling of its path, so neither a link
    // nor a detour through ".." gets a second one.
    EXPECT_FALSE(GameFolderLock::tryTake(dir / "game/../game"));
    EXPECT_EQ(GameFolderLock::keyOf(dir / "link"), GameFolderLock::keyOf(dir / "game"));
    EXPECT_NE(GameFolderLock::keyOf(dir / "other"), GameFolderLock::keyOf(dir / "game"));
    EXPECT_TRUE(GameFolderLock::tryTake(dir / "other"));
}

// Root may read any folder; these run as an unprivileged user.
TEST(UnprivilegedGameFolderLock, AFolderThatCannotBeLockedKeepsNoGameFromStarting) {
    // Root passes over the permission bits, so the chmod below would not keep the folder from
    // being opened.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "runs as an unprivileged user in its own test entry";
    }
    TempDir dir;
    std::filesystem::create_directory(dir / "game");
    // Mode 0311 leaves the owner write and search permission but no read permission, so the folder
    // can be entered but not opened for reading.
    ASSERT_EQ(::chmod((dir / "game").c_str(), 0311), 0);
    const auto first = GameFolderLock::tryTake(dir / "game");
    const auto second = GameFolderLock::tryTake(dir / "game");
    // Both attempts succeed side by side, so neither shuts the other out; holdsTheFolder() is how
    // a caller learns that there is no real lock.
    ASSERT_TRUE(first && second);
    EXPECT_FALSE(first->holdsTheFolder());
}

} // namespace
