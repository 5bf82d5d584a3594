// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
// Load and save of .sud files: a typical autosave and hostile but legal files. Reports the
// time of each against reading the file once with cat, and the peak memory of a process that
// does nothing but the one load or save, against the same for the typical file.
//
// Usage: velkaro-files-bench --work DIR [--scale full|small] [--runs N]
//        velkaro-files-bench --probe load|save FILE      (one operation; prints its peak RSS)
// Prints one line per measurement: case=... op=... median_us=... cat_us=... hwm_kib=...

#include "files/SudFile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Generates savegame files of different shapes, then times loading each one, and saving a small
// position over it, against a plain cat of the same file. The entry point builds a list of cases
// and hands them one by one to the measuring routine, which creates the file, collects the timings
// and prints two lines. Peak memory cannot be taken in the process that does the timing, so the
// program starts itself again in probe mode, where a single load or save runs and the figure comes
// back through a pipe. A failed step ends the whole run with status 2.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Exits without unwinding the callers, so case files already made in the work folder stay there.
[[noreturn]] void die(const std::string& message) {
    std::fprintf(stderr, "velkaro-files-bench: %s\n", message.c_str());
    std::exit(2);
}

constexpr std::string_view TypicalBoard =
    "*53*007*00*6001*9*5000*9*800*0060*800*0600*0*3*400*80*3*00*1*700*0*20*006*06000*0*2*"
    "80000*4*1*9*00*50000*80*0*7*9";
constexpr std::size_t MiB = 1024 * 1024;

// The content is streamed by a function rather than held as a string, so a case of 1 GiB never has
// to fit in memory. The name also becomes the stem of the case's file names.
struct Case {
    std::string name;
    std::string description;
    std::function<void(std::ofstream&)> write;
};

// Writes in blocks of at most 1 MiB: a count of 2.5 MiB goes out as 1, 1 and 0.5 MiB, and a count
// of zero writes nothing.
void repeat(std::ofstream& out, char byte, std::size_t count) {
    const std::string block(MiB, byte);
    for (std::size_t left = count; left > 0;) {
        const std::size_t now = std::min(left, block.size());
        out.write(block.data(), std::streamsize(now));
        left -= now;
    }
}

void typical(std::ofstream& out) {
    out << "Velkaro Savegame - (/home/player/velkaro/autosave.sud)\r\n" << TypicalBoard << "\r\n";
}

// Small scale shrinks the sizes but keeps the case names, so header-1g then has a 4 MiB header.
// The descriptions are built from the real sizes.
std::vector<Case> cases(bool full) {
    const std::size_t header = full ? 1024 * MiB : 4 * MiB;
    const std::size_t board = full ? 100 * MiB : 2 * MiB;
    const std::size_t lines = full ? 1000000 : 10000;
    return {
        {"typical", "a typical autosave (2 lines, 81 cells, 32 given)", typical},
        {"header-1g",
         std::string("a header line of ") + std::to_string(header / MiB) +
             " MiB without a line end",
         [header](std::ofstream& out) { repeat(out, 'H', header); }},
        {"board-100m",
         std::string("a board line of ") + std::to_string(board / MiB) +
             " MiB: given marks before the first cell",
         [board](std::ofstream& out) {
             out << "Velkaro Savegame - (board)\r\n";
             // The filler leaves room for the real board and the two bytes of the line end, so the
             // whole line is exactly the chosen size.
             repeat(out, '*', board - TypicalBoard.size() - 2);
             out << TypicalBoard << "\r\n";
         }},
        {"million-lines", std::to_string(lines) + " lines of 81 cells each",
         [lines](std::ofstream& out) {
             out << "Velkaro Savegame - (lines)\r\n";
             // Starts at 1 because the header is already one of the lines: at small scale, 9999
             // board lines follow it to make 10000.
             for (std::size_t i = 1; i < lines; ++i) {
                 out << TypicalBoard << "\r\n";
             }
         }},
    };
}

void create(const fs::path& path, const Case& c) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    c.write(out);
    if (!out) {
        die(std::string("cannot write ") + path.string());
    }
}

long microsSince(Clock::time_point start) {
    return long(
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count());
}

// Takes a copy, so the caller's list keeps its run order for printing. The list must not be empty.
// An even count gives the upper middle value: 10, 20, 30, 40 gives 30.
long median(std::vector<long> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Returns the child's exit code, or -1 if a signal ended it. With no string to capture into, the
// output must name an existing file, as it is opened without being created.
int spawnAndWait(const std::vector<std::string>& arguments, const char* output,
                 std::string* captured = nullptr) {
    std::vector<char*> argv;
    for (const auto& argument : arguments) {
        // These pointers borrow from the argument strings, which outlive the call.
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    int pipeEnds[2] = {-1, -1};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (captured != nullptr) {
        if (::pipe(pipeEnds) != 0) {
            die("cannot make a pipe");
        }
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output, O_WRONLY, 0);
    }
    pid_t pid = 0;
    // Looks a bare name such as cat up in PATH. Failure is reported by the returned error number.
    const int error = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        die(std::string("cannot start ") + arguments.front());
    }
    // The parent must drop its own write end first, or the read below would never see the end of
    // the output. Reading to the end before waiting also keeps a child from blocking on a full
    // pipe.
    if (captured != nullptr) {
        ::close(pipeEnds[1]);
        char buffer[256];
        ssize_t count = 0;
        while ((count = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
            captured->append(buffer, std::size_t(count));
        }
        ::close(pipeEnds[0]);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The figure includes starting the process as well as reading the file.
long catMicros(const fs::path& file) {
    const Clock::time_point start = Clock::now();
    if (spawnAndWait({"cat", file.string()}, "/dev/null") != 0) {
        die(std::string("cat failed on ") + file.string());
    }
    return microsSince(start);
}

long loadMicros(const fs::path& file) {
    const Clock::time_point start = Clock::now();
    const velkaro::Position position = velkaro::SudFile::read(file);
    // The clock stops before the board is checked. An empty first cell is accepted too; the run
    // ends only if that cell is filled and the second is not 3.
    const long elapsed = microsSince(start);
    if (position.texts[velkaro::cellIndex({0, 1})] != "3" && position.texts[0] != "") {
        die(std::string("unexpected board from ") + file.string());
    }
    return elapsed;
}

velkaro::Position typicalPosition(const fs::path& work) {
    const fs::path path = work / "position.sud";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    typical(out);
    // Closing flushes the stream's buffer, so the read below sees the whole file.
    out.close();
    return velkaro::SudFile::read(path);
}

long saveMicros(const fs::path& target, const velkaro::Position& position) {
    const Clock::time_point start = Clock::now();
    velkaro::SudFile::write(target, position);
    return microsSince(start);
}

// The same save while another descriptor keeps the old file alive: the file system then
// frees its blocks only when that descriptor closes, which is timed on its own.
struct SplitSave {
    long ownUs;
    long releaseUs;
};

SplitSave splitSaveMicros(const fs::path& target, const velkaro::Position& position) {
    // Must be opened before the save, while the name still leads to the old file.
    const int old = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
    if (old < 0) {
        die(std::string("cannot open ") + target.string());
    }
    const long own = saveMicros(target, position);
    const Clock::time_point start = Clock::now();
    ::close(old);
    return {own, microsSince(start)};
}

// A fresh process is needed because a peak never falls: one taken here would include earlier runs.
long probeKib(const std::string& self, const std::string& operation, const fs::path& file) {
    std::string output;
    if (spawnAndWait({self, "--probe", operation, file.string()}, nullptr, &output) != 0) {
        die(std::string("the ") + operation + " probe failed on " + file.string());
    }
    return std::strtol(output.c_str(), nullptr, 10);
}

int probe(const std::string& operation, const fs::path& file) {
    if (operation == "load") {
        velkaro::SudFile::read(file);
    } else if (operation == "save") {
        // Saves an empty position over the given file.
        velkaro::SudFile::write(file, velkaro::Position{});
    } else {
        die(std::string("unknown probe ") + operation);
    }
    // Not getrusage: its peak survives exec, and would be the benchmark's own.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmHWM:")) {
            // Skips the six characters of the label; strtol then passes the blanks and stops at
            // the unit, so "VmHWM:   5120 kB" prints 5120.
            std::printf("%ld\n", std::strtol(line.c_str() + 6, nullptr, 10));
            return 0;
        }
    }
    die("no VmHWM in /proc/self/status");
}

void measure(const std::string& self, const fs::path& work, const Case& c, int runs) {
    const fs::path file = work / (c.name + ".sud");
    create(file, c);
    const auto size = fs::file_size(file);
    // The same small position is saved in every case, so only the size of the file being replaced
    // differs.
    const velkaro::Position position = typicalPosition(work);

    std::vector<long> cats;
    std::vector<long> loads;
    // An uncounted first read brings the file into the page cache, so the first timed run is not
    // slower than the rest.
    catMicros(file);
    for (int run = 0; run < runs; ++run) {
        // Taking cat and load in turn lets a drift in the machine's speed fall on both.
        cats.push_back(catMicros(file));
        loads.push_back(loadMicros(file));
    }
    const long loadHwm = probeKib(self, "load", file);

    // Each save replaces the old file, so the old file is laid anew before every run.
    const fs::path target = work / (c.name + "-target.sud");
    std::vector<long> saves;
    std::vector<long> ownSaves;
    std::vector<long> releases;
    for (int run = 0; run < runs; ++run) {
        // The sync after the copy writes its dirty pages out now, so that work does not fall into
        // the timed save.
        fs::copy_file(file, target, fs::copy_options::overwrite_existing);
        ::sync();
        saves.push_back(saveMicros(target, position));
        fs::copy_file(file, target, fs::copy_options::overwrite_existing);
        ::sync();
        const SplitSave split = splitSaveMicros(target, position);
        ownSaves.push_back(split.ownUs);
        releases.push_back(split.releaseUs);
    }
    // No sync here, since only memory is measured.
    fs::copy_file(file, target, fs::copy_options::overwrite_existing);
    const long saveHwm = probeKib(self, "save", target);
    fs::remove(target);
    fs::remove(file);

    // Joins the runs in the order they were taken: 12, 15 and 9 give "12,15,9".
    auto list = [](const std::vector<long>& values) {
        std::string text;
        for (const long value : values) {
            if (!text.empty()) {
                text += ',';
            }
            text += std::to_string(value);
        }
        return text;
    };
    std::printf("case=%s bytes=%llu op=load median_us=%ld cat_us=%ld hwm_kib=%ld runs_us=%s "
                "cat_runs_us=%s desc=\"%s\"\n",
                c.name.c_str(), static_cast<unsigned long long>(size), median(loads), median(cats),
                loadHwm, list(loads).c_str(), list(cats).c_str(), c.description.c_str());
    std::printf("case=%s bytes=%llu op=save median_us=%ld own_us=%ld release_us=%ld hwm_kib=%ld "
                "runs_us=%s own_runs_us=%s release_runs_us=%s\n",
                c.name.c_str(), static_cast<unsigned long long>(size), median(saves),
                median(ownSaves), median(releases), saveHwm, list(saves).c_str(),
                list(ownSaves).c_str(), list(releases).c_str());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // Has to come before the option loop, which would refuse --probe as unknown.
    if (arguments.size() == 3 && arguments[0] == "--probe") {
        return probe(arguments[1], arguments[2]);
    }
    fs::path work;
    bool full = true;
    int runs = 5;
    // Options are read in pairs, so --work without a value never enters the loop and ends in the
    // usage message.
    for (std::size_t i = 0; i + 1 < arguments.size(); i += 2) {
        if (arguments[i] == "--work") {
            work = arguments[i + 1];
        } else if (arguments[i] == "--scale") {
            // Any value other than full selects the small scale.
            full = arguments[i + 1] == "full";
        } else if (arguments[i] == "--runs") {
            // Text that is no number counts as 0 and is raised to 1, so the medians have at least
            // one value.
            runs = std::max(1, std::atoi(arguments[i + 1].c_str()));
        } else {
            die(std::string("unknown option ") + arguments[i]);
        }
    }
    if (work.empty()) {
        die("usage: velkaro-files-bench --work DIR [--scale full|small] [--runs N]");
    }
    fs::create_directories(work);
    // The resolved absolute path makes the probes run this same program, whatever PATH or the
    // working folder is.
    const std::string self = fs::canonical("/proc/self/exe").string();
    for (const Case& c : cases(full)) {
        measure(self, work, c, runs);
    }
    return 0;
}
