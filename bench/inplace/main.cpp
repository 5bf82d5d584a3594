// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
// What a program that reads the autosave without taking a lock sees while the game writes it
// over in place (in a folder that takes no new file): one process saves two games in turn,
// one a little longer than the other, as fast as it can; another reads the file again and
// again and tells each read apart as one of the two games, a mixture of them, or empty.
//
// Usage: velkaro-inplace-bench [--reads N] [--work DIR]
// Prints: reads=... saves=... whole=... torn=... empty=...
// Root may add files to any folder and so never saves in place: run it as another user.

#include "board/SudReader.h"
#include "files/SudFile.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <new>
#include <optional>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using velkaro::Position;

[[noreturn]] void die(const std::string& message) {
    std::fprintf(stderr, "velkaro-inplace-bench: %s\n", message.c_str());
    std::exit(2);
}

struct Options {
    long reads = 2'500'000;
    fs::path work = fs::temp_directory_path();
};

Options parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (i + 1 >= argc) {
            die("missing value after " + argument);
        }
        if (argument == "--reads") {
            options.reads = std::atol(argv[++i]);
        } else if (argument == "--work") {
            options.work = argv[++i];
        } else {
            die("unknown option " + argument);
        }
    }
    return options;
}

// Two games that differ in every cell, the second with three more bytes of given marks.
Position game(char digit, int givens) {
    Position position;
    position.texts.fill(std::string(1, digit));
    for (int cell = 0; cell < givens; ++cell) {
        position.given[cell * 27] = 1;
    }
    return position;
}

// What the shared page between the two processes holds.
struct Shared {
    std::atomic<bool> stop{false};
    std::atomic<long> saves{0};
};

[[noreturn]] void keepSaving(const fs::path& file, const Position (&games)[2], Shared& shared) {
    long saves = 0;
    while (!shared.stop.load()) {
        try {
            velkaro::SudFile::write(file, games[saves % 2]);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "velkaro-inplace-bench: save failed: %s\n", error.what());
            std::_Exit(1);
        }
        shared.saves.store(++saves);
    }
    std::_Exit(0);
}

// The position a reader that takes no lock reads, or nothing for an empty file.
std::optional<Position> readWithoutLock(const fs::path& file) {
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        die("cannot open " + file.string());
    }
    char bytes[4096];
    ssize_t count = 0;
    do {
        count = ::read(descriptor, bytes, sizeof bytes);
    } while (count < 0 && errno == EINTR);
    ::close(descriptor);
    if (count <= 0) {
        return std::nullopt;
    }
    velkaro::SudReader reader;
    reader.feed(std::string_view(bytes, static_cast<std::size_t>(count)));
    return reader.position();
}

} // namespace

int main(int argc, char** argv) {
    const Options options = parse(argc, argv);
    if (::geteuid() == 0) {
        die("root never saves in place; run this as another user");
    }
    std::string pattern = (options.work / "velkaro-inplace-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        die("cannot create a folder in " + options.work.string());
    }
    const fs::path folder = pattern;
    const fs::path file = folder / "autosave.sud";
    const Position games[2] = {game('1', 0), game('2', 3)};
    velkaro::SudFile::write(file, games[0]);
    ::chmod(folder.c_str(), 0555);

    void* page =
        ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (page == MAP_FAILED) {
        die("cannot share memory");
    }
    auto* shared = new (page) Shared;
    const pid_t saver = ::fork();
    if (saver == 0) {
        keepSaving(file, games, *shared);
    }
    long whole = 0;
    long torn = 0;
    long empty = 0;
    for (long read = 0; read < options.reads; ++read) {
        const std::optional<Position> seen = readWithoutLock(file);
        if (!seen) {
            ++empty;
        } else if (*seen == games[0] || *seen == games[1]) {
            ++whole;
        } else {
            ++torn;
        }
    }
    shared->stop.store(true);
    int status = 0;
    ::waitpid(saver, &status, 0);
    ::chmod(folder.c_str(), 0755);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    std::printf("reads=%ld saves=%ld whole=%ld torn=%ld empty=%ld\n", options.reads,
                shared->saves.load(), whole, torn, empty);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}
