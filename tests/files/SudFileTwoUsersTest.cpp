// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
// Files in folders that two people share: the player (nobody) and someone else (12345).
// What one of them plants must not redirect, expose or remove anything of the other's.
// Only root can act as both, so these run when the tests run as root.

#include "board/SudWriter.h"
#include "files/FileError.h"
#include "files/SudFile.h"
#include "support/AsUser.h"
#include "support/FailureOf.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace velkaro;
using namespace velkaro::testing;
namespace fs = std::filesystem;

namespace {

Position samplePosition() {
    Position position;
    position.given[cellIndex({0, 0})] = 1;
    position.texts[cellIndex({0, 0})] = "4";
    position.texts[cellIndex({5, 5})] = "2";
    return position;
}

const std::string PlayersGame = "h\r\n" + std::string(80, '0') + "9\r\n";

struct stat statusOf(const fs::path& path) {
    struct stat status {};
    ::lstat(path.c_str(), &status);
    return status;
}

class TwoUsers : public ::testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0) {
            GTEST_SKIP() << "only root can act as two users";
        }
        ::chmod(dir.path().c_str(), 0755);
    }

    // A folder of this owner and mode.
    fs::path folder(const std::string& name, uid_t owner, mode_t mode) {
        const fs::path path = dir / name;
        fs::create_directory(path);
        ::chown(path.c_str(), owner, owner);
        ::chmod(path.c_str(), mode);
        return path;
    }
    // A file of this owner and mode.
    static void file(const fs::path& path, uid_t owner, mode_t mode, const std::string& content) {
        writeBytes(path, content);
        ::chown(path.c_str(), owner, owner);
        ::chmod(path.c_str(), mode);
    }
    static void link(uid_t owner, const fs::path& target, const fs::path& path) {
        ASSERT_EQ(asUser(owner, owner,
                         [&] {
                             std::error_code error;
                             fs::create_symlink(target, path, error);
                             return error.message();
                         }),
                  std::error_code().message());
    }
    static std::string asPlayer(const std::function<std::string()>& action) {
        return asUser(PlayerUid, PlayerGid, action);
    }

    TempDir dir;
};

// The other user makes the autosave in a folder that everyone may write a link to a private
// file of the player's: the link counts as no autosave, reads nothing, and the save replaces
// the link, not the file.
TEST_F(TwoUsers, ALinkPlantedByAnotherUserRedirectsNeitherReadNorSave) {
    const fs::path home = folder("home", PlayerUid, 0700);
    const fs::path thesis = home / "thesis.txt";
    file(thesis, PlayerUid, 0600, PlayersGame);
    const fs::path shared = folder("shared", PlayerUid, 0777);
    const fs::path autosave = shared / "autosave.sud";
    link(OtherUid, thesis, autosave);

    EXPECT_EQ(asPlayer([&] { return SudFile::isRegularFile(autosave) ? "there" : "absent"; }),
              "absent");
    EXPECT_EQ(asPlayer([&] { return failureOf([&] { SudFile::read(autosave); }); }),
              "File access denied");
    EXPECT_EQ(
        asPlayer([&] { return failureOf([&] { SudFile::write(autosave, samplePosition()); }); }),
        "");
    EXPECT_EQ(readBytes(thesis), PlayersGame);
    EXPECT_TRUE(S_ISREG(statusOf(autosave).st_mode)) << "the link itself was replaced";
    EXPECT_EQ(statusOf(autosave).st_uid, PlayerUid);
    EXPECT_EQ(readBytes(autosave), formatSudFile(autosave.native(), samplePosition()));
}

// A link is followed when the player or the folder's owner made it, as Linux itself does in
// sticky folders; in a folder on the way as well as for the file itself.
TEST_F(TwoUsers, ALinkIsFollowedOnlyWhenThePlayerOrTheFoldersOwnerMadeIt) {
    const fs::path games = folder("games", PlayerUid, 0755);
    file(games / "autosave.sud", PlayerUid, 0644, PlayersGame);
    const struct {
        const char* name;
        uid_t folderOwner;
        uid_t linkOwner;
        bool onTheWay; // a link to the folder rather than to the file
        bool followed;
    } cases[] = {
        {"player-in-player", PlayerUid, PlayerUid, false, true},
        {"other-in-player", PlayerUid, OtherUid, false, false},
        {"other-in-other", OtherUid, OtherUid, false, true},
        {"player-in-other", OtherUid, PlayerUid, false, true},
        {"folder-player-in-player", PlayerUid, PlayerUid, true, true},
        {"folder-other-in-player", PlayerUid, OtherUid, true, false},
        {"folder-other-in-other", OtherUid, OtherUid, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path holder = folder(c.name, c.folderOwner, 0777);
        const fs::path path =
            c.onTheWay ? holder / "games" / "autosave.sud" : holder / "autosave.sud";
        link(c.linkOwner, c.onTheWay ? games : games / "autosave.sud",
             c.onTheWay ? holder / "games" : path);
        const std::string read = asPlayer([&] {
            const std::string failure = failureOf([&] { SudFile::read(path); });
            return failure.empty() ? formatBoardLine(SudFile::read(path)) : failure;
        });
        EXPECT_EQ(read, c.followed ? std::string(80, '0') + "9" : "File access denied");
        EXPECT_EQ(asPlayer([&] { return SudFile::isRegularFile(path) ? "there" : "absent"; }),
                  c.followed ? "there" : "absent");
    }
    // A folder on the way that nobody trusts cannot be written through either.
    const fs::path path = dir / "folder-other-in-player" / "games" / "autosave.sud";
    EXPECT_EQ(asPlayer([&] { return failureOf([&] { SudFile::write(path, samplePosition()); }); }),
              "File access denied");
    EXPECT_EQ(readBytes(games / "autosave.sud"), PlayersGame);
}

// In a folder that both may write, the other user's files are no leftovers of the player's
// saves, whatever their names.
TEST_F(TwoUsers, TheCleanupLeavesAnotherUsersFilesAlone) {
    const fs::path shared = folder("shared", PlayerUid, 0777);
    const fs::path autosave = shared / "autosave.sud";
    const std::string prefix = SudFile::temporaryPrefix(autosave);
    const fs::path others = shared / (prefix + "321.tmp");
    const fs::path players = shared / (prefix + "654.tmp");
    file(others, OtherUid, 0644, "bob's");
    file(players, PlayerUid, 0644, "partial");
    EXPECT_EQ(
        asPlayer([&] { return failureOf([&] { SudFile::write(autosave, samplePosition()); }); }),
        "");
    EXPECT_EQ(readBytes(others), "bob's");
    EXPECT_FALSE(fs::exists(players));
}

// The player's own autosave in a folder of root's (mode 755): no temporary file can go
// there, and the file is written in place.
TEST_F(TwoUsers, APlayersFileInAFolderOfRootsIsWrittenInPlace) {
    const fs::path games = folder("games", 0, 0755);
    const fs::path autosave = games / "autosave.sud";
    file(autosave, PlayerUid, 0644, "old header\r\n" + std::string(300, '8') + "\r\n");
    const ino_t inode = statusOf(autosave).st_ino;
    for (int save = 0; save < 2; ++save) {
        EXPECT_EQ(asPlayer([&] {
                      return failureOf([&] { SudFile::write(autosave, samplePosition()); });
                  }),
                  "");
    }
    EXPECT_EQ(readBytes(autosave), formatSudFile(autosave.native(), samplePosition()));
    EXPECT_EQ(statusOf(autosave).st_ino, inode);
    EXPECT_EQ(statusOf(autosave).st_uid, PlayerUid);
    EXPECT_EQ(asPlayer([&] {
                  return failureOf([&] { SudFile::write(games / "new.sud", samplePosition()); });
              }),
              "File access denied");
}

// Root saving over a player's file (a game started with sudo) leaves it the player's.
TEST_F(TwoUsers, RootSavingOverAPlayersFileKeepsItsOwnerGroupAndMode) {
    const fs::path games = folder("games", PlayerUid, 0755);
    const fs::path autosave = games / "autosave.sud";
    file(autosave, PlayerUid, 0640, PlayersGame);
    SudFile::write(autosave, samplePosition());
    const struct stat status = statusOf(autosave);
    EXPECT_EQ(status.st_uid, PlayerUid);
    EXPECT_EQ(status.st_gid, PlayerGid);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(
        asPlayer([&] { return failureOf([&] { SudFile::write(autosave, samplePosition()); }); }),
        "")
        << "the player can still save";
}

} // namespace
