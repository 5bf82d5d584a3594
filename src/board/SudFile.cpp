#include "board/SudFile.h"

#include "board/FileDescriptor.h"
#include "board/InOutError.h"
#include "board/SudReader.h"
#include "board/SudWriter.h"

#include <array>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velkaro {

namespace fs = std::filesystem;

namespace {

// As large as the blocks cat reads in: a huge file then costs no more system calls than a copy.
constexpr std::size_t ChunkSize = 128 * 1024;
constexpr int TemporaryAttempts = 100;

[[noreturn]] void fail(const fs::path& path) {
    throw InOutError::fromErrno(errno, path);
}

FileDescriptor openForReading(const fs::path& path) {
    // Non-blocking, so that a FIFO in place of the file cannot hang the program.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!file.isOpen()) {
        fail(path);
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) {
        fail(path);
    }
    // Only a regular file is a puzzle: a folder, a FIFO or a device is refused.
    if (!S_ISREG(status.st_mode)) {
        throw InOutError(InOutError::AccessDenied);
    }
    return file;
}

void lock(const FileDescriptor& file, int operation, const fs::path& path) {
    if (::flock(file.get(), operation | LOCK_NB) != 0) {
        fail(path);
    }
}

void writeAll(const FileDescriptor& file, std::string_view bytes, const fs::path& path) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(file.get(), bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail(path);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

fs::path folderOf(const fs::path& path) {
    const fs::path folder = path.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

// A symbolic link to a regular file is kept and the file it points to is replaced. A link to
// anything else (a device, say) is itself replaced: the save must never land in /dev.
fs::path resolveLink(const fs::path& path) {
    std::error_code error;
    if (fs::is_symlink(path, error) && fs::is_regular_file(path, error)) {
        const fs::path target = fs::canonical(path, error);
        if (!error) {
            return target;
        }
    }
    return path;
}

// The file being replaced, locked against other programs until the new one is in place.
struct ExistingFile {
    FileDescriptor lock;
    mode_t permissions = 0;
    bool exists = false;
};

ExistingFile inspectExisting(const fs::path& path) {
    ExistingFile existing;
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        if (errno == ENOENT) {
            return existing;
        }
        fail(path);
    }
    existing.exists = true;
    if (S_ISDIR(status.st_mode)) {
        throw InOutError(InOutError::AccessDenied);
    }
    if (!S_ISREG(status.st_mode)) {
        return existing;
    }
    existing.permissions = status.st_mode & 07777;
    // A read-only file stays protected although the new content would go in by a rename.
    if (::access(path.c_str(), W_OK) != 0) {
        fail(path);
    }
    existing.lock = FileDescriptor(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (existing.lock.isOpen()) {
        lock(existing.lock, LOCK_EX, path);
    }
    return existing;
}

struct TemporaryFile {
    fs::path path;
    FileDescriptor file;
};

TemporaryFile createTemporary(const fs::path& target, const std::string& prefix) {
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < TemporaryAttempts; ++attempt) {
        const fs::path candidate =
            folderOf(target) / (prefix + std::to_string(random() % 1000000000) + ".tmp");
        // 0666 lets the umask decide, as for any new file; an old file's mode is copied later.
        FileDescriptor file(
            ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (file.isOpen()) {
            // Held while we write, so that another save's clean-up leaves this one alone.
            ::flock(file.get(), LOCK_EX | LOCK_NB);
            return {candidate, std::move(file)};
        }
        if (errno != EEXIST) {
            fail(target);
        }
    }
    fail(target);
}

// Temporary files of saves that were killed midway; one that is still locked belongs to a
// save in progress in another program and is left alone.
void removeAbandonedTemporaries(const fs::path& target, const std::string& prefix) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folderOf(target), error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0 || !name.ends_with(".tmp")) {
            continue;
        }
        FileDescriptor file(::open(entry.path().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
        if (file.isOpen() && ::flock(file.get(), LOCK_EX | LOCK_NB) == 0) {
            fs::remove(entry.path(), error);
        }
    }
}

void syncFolder(const fs::path& target) {
    // Makes the rename itself durable. Some file systems cannot sync a folder; the new
    // content is in place by now either way, so a failure here is not worth a report.
    FileDescriptor folder(::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.isOpen()) {
        ::fsync(folder.get());
    }
}

} // namespace

Position SudFile::read(const fs::path& path) {
    const FileDescriptor file = openForReading(path);
    lock(file, LOCK_SH, path);
    SudReader reader;
    std::array<char, ChunkSize> buffer{};
    while (reader.wantsMore()) {
        const ssize_t count = ::read(file.get(), buffer.data(), buffer.size());
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail(path);
        }
        if (count == 0) {
            break;
        }
        reader.feed(std::string_view(buffer.data(), static_cast<std::size_t>(count)));
    }
    return reader.position();
}

std::string SudFile::temporaryPrefix(const fs::path& path) {
    // The temporary's name adds 15 bytes to the file's ("." before; ".", at most nine
    // digits and ".tmp" after): a long but legal name is cut so that the save still works.
    constexpr std::size_t TemporaryNameExtra = 15;
    return "." + path.filename().string().substr(0, NAME_MAX - TemporaryNameExtra) + ".";
}

void SudFile::write(const fs::path& path, const Position& position) {
    const fs::path target = resolveLink(path);
    const std::string prefix = temporaryPrefix(target);
    const ExistingFile existing = inspectExisting(target);
    TemporaryFile temporary = createTemporary(target, prefix);
    try {
        if (existing.permissions != 0 &&
            ::fchmod(temporary.file.get(), existing.permissions) != 0) {
            fail(target);
        }
        writeAll(temporary.file, formatSudFile(path.native(), position), target);
        if (::fsync(temporary.file.get()) != 0) {
            fail(target);
        }
        if (::rename(temporary.path.c_str(), target.c_str()) != 0) {
            fail(target);
        }
    } catch (...) {
        std::error_code ignored;
        fs::remove(temporary.path, ignored);
        throw;
    }
    temporary.file.close();
    syncFolder(target);
    removeAbandonedTemporaries(target, prefix);
}

} // namespace velkaro
