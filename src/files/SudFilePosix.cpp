// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "board/SudReader.h"
#include "board/SudWriter.h"
#include "files/FileDescriptor.h"
#include "files/FileError.h"
#include "files/FolderEntry.h"
#include "files/InPlaceWrite.h"
#include "files/SudFile.h"
#include "files/TemporaryNames.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <dirent.h>
#include <fcntl.h>
#ifdef __linux__
#include <linux/openat2.h>
#endif
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <system_error>
#include <unistd.h>

namespace velkaro {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void fail(const fs::path& path) {
    throw FileError::fromErrno(errno, path);
}

// Whatever goes wrong inside, the player reads one of the table's messages.
template <class Action> auto withTableMessages(const fs::path& path, Action&& action) {
    try {
        return action();
    } catch (const std::system_error& error) {
        throw FileError::fromErrno(error.code().value(), path);
    }
}

void lock(const FileDescriptor& file, int operation, const fs::path& path) {
    if (::flock(file.get(), operation | LOCK_NB) != 0) {
        fail(path);
    }
}

// Writes every byte from the offset on; false, with errno set, when the system takes no more.
bool writeFully(const FileDescriptor& file, std::string_view bytes, off_t offset) {
    while (!bytes.empty()) {
        const ssize_t written = ::pwrite(file.get(), bytes.data(), bytes.size(), offset);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
        offset += written;
    }
    return true;
}

void writeAll(const FileDescriptor& file, std::string_view bytes, const fs::path& path) {
    if (!writeFully(file, bytes, 0)) {
        fail(path);
    }
}

void flush(const FileDescriptor& file, const fs::path& path) {
    if (::fsync(file.get()) != 0) {
        fail(path);
    }
}

struct FileToRead {
    FileDescriptor file;
    std::uint64_t size = 0;
};

#ifdef SYS_openat2
// Most paths hold no symbolic link at all, and the system can be asked to open them only on
// that condition, in one call instead of a walk that opens every folder on the way. Empty
// when the path holds a link, names no regular file, or the system cannot tell: the walk
// then decides, and gives the error the player reads. As in the walk, what is no regular
// file is never opened: opening a device can do something.
std::optional<FileToRead> openWithoutLinks(const fs::path& path) {
    struct stat status {};
    if (::fstatat(AT_FDCWD, path.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    open_how how{};
    how.flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    how.resolve = RESOLVE_NO_SYMLINKS;
    FileDescriptor file(
        static_cast<int>(::syscall(SYS_openat2, AT_FDCWD, path.c_str(), &how, sizeof how)));
    // Checked again on what was opened, in case the name was replaced meanwhile.
    if (!file.isOpen() || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    return FileToRead{std::move(file), static_cast<std::uint64_t>(status.st_size)};
}
#endif

FileToRead openForReading(const fs::path& path) {
#ifdef SYS_openat2
    if (std::optional<FileToRead> opened = openWithoutLinks(path)) {
        return std::move(*opened);
    }
#endif
    const FolderEntry entry = FolderEntry::resolve(path, FolderEntry::LastLink::Follow);
    // Only a regular file is a puzzle: a folder, a FIFO or a device is refused, and so is a
    // link that someone else planted.
    if (entry.isForeignLink() || (entry.exists() && !entry.isRegularFile())) {
        throw FileError(FileError::AccessDenied);
    }
    // Non-blocking, so that a FIFO swapped in meanwhile cannot hang the program.
    FileDescriptor file(::openat(entry.folder(), entry.name().c_str(),
                                 O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW));
    if (!file.isOpen()) {
        fail(path);
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) {
        fail(path);
    }
    if (!S_ISREG(status.st_mode)) {
        throw FileError(FileError::AccessDenied);
    }
    return {std::move(file), static_cast<std::uint64_t>(status.st_size)};
}

// The name that a save replaces. A link to a regular file is kept and the file it points to
// is replaced; any other link (to a device, to nothing, or someone else's) is itself
// replaced: the save must never land in /dev, nor where a stranger points it.
FolderEntry targetOf(const fs::path& path) {
    FolderEntry followed = FolderEntry::resolve(path, FolderEntry::LastLink::Follow);
    if (followed.isRegularFile() || !followed.reachedThroughLink()) {
        return followed;
    }
    return FolderEntry::resolve(path, FolderEntry::LastLink::Keep);
}

// The file being replaced, open for writing (and for reading where the player may read it)
// and locked against other programs until the new content is in place.
struct ExistingFile {
    FileDescriptor file;
    bool readable = false;
    struct stat status {};
};

ExistingFile openExisting(const FolderEntry& target, const fs::path& path) {
    ExistingFile existing;
    if (target.isDirectory()) {
        throw FileError(FileError::AccessDenied);
    }
    if (!target.isRegularFile()) {
        return existing;
    }
    // Opening it for writing lets the system itself tell whether it may be written: a
    // read-only file stays protected although the new content would go in by a rename.
    constexpr int Flags = O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW;
    existing.file =
        FileDescriptor(::openat(target.folder(), target.name().c_str(), O_RDWR | Flags));
    existing.readable = existing.file.isOpen();
    if (!existing.readable && errno == EACCES) {
        existing.file =
            FileDescriptor(::openat(target.folder(), target.name().c_str(), O_WRONLY | Flags));
    }
    if (!existing.file.isOpen()) {
        fail(path);
    }
    if (::fstat(existing.file.get(), &existing.status) != 0) {
        fail(path);
    }
    if (!S_ISREG(existing.status.st_mode)) {
        throw FileError(FileError::AccessDenied);
    }
    lock(existing.file, LOCK_EX, path);
    return existing;
}

struct TemporaryFile {
    std::string name;
    FileDescriptor file;
};

// Empty when the folder takes no new file from this player.
std::optional<TemporaryFile> createTemporary(const FolderEntry& target, const std::string& prefix,
                                             const fs::path& path) {
    TemporaryNames names(prefix);
    for (int attempt = 0; attempt < TemporaryNames::Attempts; ++attempt) {
        std::string name = names.next();
        // 0666 lets the umask decide, as for any new file; an old file's mode is copied later.
        FileDescriptor file(::openat(target.folder(), name.c_str(),
                                     O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666));
        if (file.isOpen()) {
            // Held while we write, so that another save's clean-up leaves this one alone.
            ::flock(file.get(), LOCK_EX | LOCK_NB);
            return TemporaryFile{std::move(name), std::move(file)};
        }
        if (errno == EACCES || errno == EPERM) {
            return std::nullopt;
        }
        if (errno != EEXIST) {
            fail(path);
        }
    }
    fail(path);
}

// The new file belongs to whoever owned the old one where the system lets us say so (root
// may give it away; anyone may keep a group they are in), and has its permissions, never a
// set-user-ID or set-group-ID bit: a game's file is no program.
void takeOverAttributes(const FileDescriptor& file, const struct stat& old, const fs::path& path) {
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
        [[maybe_unused]] const int ignored = ::fchown(file.get(), old.st_uid, old.st_gid);
    }
    if (::fchmod(file.get(), old.st_mode & 0777) != 0) {
        fail(path);
    }
}

// The calls of an in-place save, on the descriptor of the file being replaced.
class DescriptorInPlace final : public InPlaceFile {
public:
    DescriptorInPlace(const FileDescriptor& file, const fs::path& path)
        : file(file)
        , path(path) {}

    std::uint64_t size() override {
        struct stat status {};
        if (::fstat(file.get(), &status) != 0) {
            fail(path);
        }
        return static_cast<std::uint64_t>(status.st_size);
    }

    std::size_t readAt(std::span<char> buffer, std::uint64_t offset) override {
        for (;;) {
            const ssize_t got =
                ::pread(file.get(), buffer.data(), buffer.size(), static_cast<off_t>(offset));
            if (got >= 0) {
                return static_cast<std::size_t>(got);
            }
            if (errno != EINTR) {
                fail(path);
            }
        }
    }

    std::size_t writeAt(std::string_view bytes, std::uint64_t offset) override {
        for (;;) {
            const ssize_t written =
                ::pwrite(file.get(), bytes.data(), bytes.size(), static_cast<off_t>(offset));
            if (written >= 0) {
                return static_cast<std::size_t>(written);
            }
            if (errno != EINTR) {
                fail(path);
            }
        }
    }

    void flush() override {
        if (::fsync(file.get()) != 0) {
            fail(path);
        }
    }

    void cut(std::uint64_t length) override {
        if (::ftruncate(file.get(), static_cast<off_t>(length)) != 0) {
            fail(path);
        }
    }

private:
    const FileDescriptor& file;
    const fs::path& path;
};

// For a file in a folder that takes no new file.
void saveInPlace(const ExistingFile& existing, std::string_view content, const fs::path& path) {
    if (!existing.readable) {
        // without its old bytes, a write that failed part way could not be undone
        throw FileError(FileError::AccessDenied);
    }
    DescriptorInPlace file(existing.file, path);
    writeInPlace(file, content);
}

// Only a regular file of the player's that nobody holds locked can be what a killed save
// left; a save in progress in another program holds its temporary file locked.
void removeIfAbandoned(int folder, const char* name) {
    struct stat status {};
    if (::fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(status.st_mode) ||
        status.st_uid != ::geteuid()) {
        return;
    }
    constexpr int Flags = O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW;
    FileDescriptor file(::openat(folder, name, O_RDONLY | Flags));
    if (!file.isOpen()) {
        // It has the mode of the file it was to replace, which may be write-only.
        file = FileDescriptor(::openat(folder, name, O_WRONLY | Flags));
    }
    if (file.isOpen() && ::flock(file.get(), LOCK_EX | LOCK_NB) == 0) {
        ::unlinkat(folder, name, 0);
    }
}

struct CloseListing {
    void operator()(DIR* listing) const { ::closedir(listing); }
};

void removeAbandonedTemporaries(FileDescriptor folder, const std::string& prefix) {
    std::unique_ptr<DIR, CloseListing> listing(::fdopendir(folder.get()));
    if (!listing) {
        return;
    }
    static_cast<void>(folder.release());
    // A listing that fails midway simply ends: what it did not reach waits for the next save.
    while (const dirent* entry = ::readdir(listing.get())) {
        if (TemporaryNames::isTemporary(entry->d_name, prefix)) {
            removeIfAbandoned(::dirfd(listing.get()), entry->d_name);
        }
    }
}

// After the new file has taken the old one's place the save has succeeded; what follows is
// best effort and reports nothing. The folder is synced to make the rename itself durable
// (some file systems cannot), and temporary files of saves that were killed midway go when
// the caller asks.
void settleFolder(const FolderEntry& target, const std::string& prefix,
                  SudFile::Leftovers leftovers) noexcept {
    try {
        FileDescriptor folder(::openat(target.folder(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!folder.isOpen()) {
            return;
        }
        ::fsync(folder.get());
        if (leftovers == SudFile::Leftovers::Remove) {
            removeAbandonedTemporaries(std::move(folder), prefix);
        }
    } catch (...) {
        // only memory can run out here, and the save is done
    }
}

void replace(const FolderEntry& target, const ExistingFile& existing, TemporaryFile& temporary,
             std::string_view content, const fs::path& path) {
    try {
        if (existing.file.isOpen()) {
            takeOverAttributes(temporary.file, existing.status, path);
        }
        writeAll(temporary.file, content, path);
        flush(temporary.file, path);
        if (::renameat(target.folder(), temporary.name.c_str(), target.folder(),
                       target.name().c_str()) != 0) {
            fail(path);
        }
    } catch (...) {
        ::unlinkat(target.folder(), temporary.name.c_str(), 0);
        throw;
    }
}

void writeFile(const fs::path& path, const Position& position, SudFile::Leftovers leftovers) {
    const FolderEntry target = targetOf(path);
    const std::string prefix = SudFile::temporaryPrefix(target.name());
    const ExistingFile existing = openExisting(target, path);
    const std::string content = formatSudFile(path.native(), position);
    std::optional<TemporaryFile> temporary = createTemporary(target, prefix, path);
    if (!temporary) {
        if (!existing.file.isOpen()) {
            throw FileError(FileError::AccessDenied);
        }
        saveInPlace(existing, content, path);
        return;
    }
    replace(target, existing, *temporary, content, path);
    // Flushed before the rename: closing it can lose nothing now.
    temporary->file.close();
    settleFolder(target, prefix, leftovers);
}

Position readFile(const fs::path& path) {
    const FileToRead opened = openForReading(path);
    const FileDescriptor& file = opened.file;
    lock(file, LOCK_SH, path);
    return SudReader::read(
        [&](std::span<char> buffer) {
            for (;;) {
                const ssize_t count = ::read(file.get(), buffer.data(), buffer.size());
                if (count >= 0) {
                    return static_cast<std::size_t>(count);
                }
                if (errno != EINTR) {
                    fail(path);
                }
            }
        },
        opened.size);
}

} // namespace

Position SudFile::read(const fs::path& path) {
    return withTableMessages(path, [&] { return readFile(path); });
}

bool SudFile::isRegularFile(const fs::path& path) {
    try {
        const FolderEntry entry = FolderEntry::resolve(path, FolderEntry::LastLink::Follow);
        return entry.isRegularFile();
    } catch (const FileError&) {
        return false;
    }
}

std::string SudFile::temporaryPrefix(const fs::path& path) {
    return TemporaryNames::prefixOf(path, NAME_MAX);
}

void SudFile::write(const fs::path& path, const Position& position, Leftovers leftovers) {
    withTableMessages(path, [&] { writeFile(path, position, leftovers); });
}

} // namespace velkaro
