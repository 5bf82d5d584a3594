// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "launcher/Programs.h"

#include "files/FileDescriptor.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Looks programs up on the PATH, runs one as a child and waits for it, or turns the launcher
// itself into another program. A run may feed text to the child's standard input through a pipe
// and silence its standard error; its result is an exit status in the shell's manner, with 127
// when nothing could be started. Replacing the launcher takes a path as it is, without a lookup,
// and comes back only on failure.
extern char** environ;

namespace velkaro::launcher {

namespace {

// Where the shell looks for a program when the PATH is not set.
constexpr std::string_view DefaultPath = "/usr/local/bin:/usr/bin:/bin";

// Folders can carry the execute permission too, so the file type is tested as well.
bool isExecutableFile(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
           access(path.c_str(), X_OK) == 0;
}

// The pointers lead into the caller's strings, which must stay alive and unchanged while the
// vector is used. The closing null marks the end for exec.
std::vector<char*> argumentVector(std::vector<std::string>& arguments) {
    std::vector<char*> vector;
    vector.reserve(arguments.size() + 1);
    for (std::string& argument : arguments) {
        vector.push_back(argument.data());
    }
    vector.push_back(nullptr);
    return vector;
}

// Waits for a child and tells how it ended, as the shell does.
int statusOf(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            return 127;
        }
    }
    if (WIFSIGNALED(status)) {
        // A child ended by SIGKILL, signal 9, gives 137.
        return 128 + WTERMSIG(status);
    }
    return WEXITSTATUS(status);
}

// Writes all of the input to a pipe; a program that stops reading early is no error.
void writeAll(int descriptor, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = write(descriptor, text.data(), text.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

} // namespace

std::string Programs::find(std::string_view name) {
    if (name.empty()) {
        return {};
    }
    const char* path = std::getenv("PATH");
    std::string_view folders = path ? std::string_view(path) : DefaultPath;
    while (true) {
        const auto colon = folders.find(':');
        const std::string_view folder = folders.substr(0, colon);
        // An empty entry stands for the current folder: with ":/bin", "./name" is tried before
        // "/bin/name".
        std::string candidate = folder.empty() ? std::string(".") : std::string(folder);
        candidate += '/';
        candidate += name;
        if (isExecutableFile(candidate)) {
            return candidate;
        }
        if (colon == std::string_view::npos) {
            return {};
        }
        folders.remove_prefix(colon + 1);
    }
}

int Programs::run(const Run& run) {
    // The list of arguments must not be empty, as its first is the program's name.
    const std::string program = find(run.arguments.front());
    if (program.empty()) {
        return 127;
    }
    std::vector<std::string> arguments = run.arguments;
    const std::vector<char*> vector = argumentVector(arguments);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int input[2] = {-1, -1};
    // Both ends close on exec, so the child keeps just the duplicate made as its standard input.
    // Holding the write end as well, it would never see the input end.
    const bool fed = !run.input.empty() && pipe2(input, O_CLOEXEC) == 0;
    const FileDescriptor readEnd(fed ? input[0] : -1);
    FileDescriptor writeEnd(fed ? input[1] : -1);
    if (fed) {
        posix_spawn_file_actions_adddup2(&actions, readEnd.get(), STDIN_FILENO);
    }
    if (run.quiet) {
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    pid_t child = 0;
    const int failed =
        posix_spawn(&child, program.c_str(), &actions, nullptr, vector.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        return 127;
    }
    if (fed) {
        // A program that ends without reading all of it must not end the launcher.
        const auto previous = std::signal(SIGPIPE, SIG_IGN);
        writeAll(writeEnd.get(), run.input);
        // This is the child's end of input, and it must come before the wait: a child reading to
        // the end would otherwise wait for the launcher while the launcher waits for it.
        writeEnd.close();
        std::signal(SIGPIPE, previous);
    }
    return statusOf(child);
}

void Programs::replaceBy(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<std::string> named = arguments;
    // The program sees "velkaro" as its own name, whatever path it is run from.
    named.insert(named.begin(), "velkaro");
    const std::vector<char*> vector = argumentVector(named);
    execv(program.c_str(), vector.data());
}

} // namespace velkaro::launcher
