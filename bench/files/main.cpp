// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
// Load and save of .sud files: a typical autosave and hostile but legal files. Reports the
// time of each against reading the file once with cat, and the peak memory of a process that
// does nothing but the one load or save, against the same for the typical file. Two floors
// besides: a load of the typical file against a plain read and parse of its 81 cells in the
// same process, and the system calls of a save during play (the game's saves in a folder of
// a hundred puzzles) against a plain atomic save (a temporary file written, flushed and
// renamed over the old one, the folder flushed), counted with strace.
//
// Usage: velkaro-files-bench --work DIR [--scale full|small] [--runs N] [--reads N]
//        velkaro-files-bench --probe load|save FILE      (one operation; prints its peak RSS)
//        velkaro-files-bench --probe game-saves|plain-saves N FOLDER   (N saves, for strace)
// Prints one line per measurement: case=... op=... median_us=... cat_us=... hwm_kib=...

#include "board/SudWriter.h"
#include "files/SudFile.h"
#include "game/Game.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <spawn.h>
#include <sstream>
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

// A Load or a plain read takes a few microseconds: counted in whole ones, each call would
// lose up to one, and the two in unequal shares.
double exactMicrosSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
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

double loadMicros(const fs::path& file) {
    const Clock::time_point start = Clock::now();
    const velkaro::Position position = velkaro::SudFile::read(file);
    const double elapsed = exactMicrosSince(start);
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

// The least a load of the typical file takes: open, one read, close, and the 81 cells of the
// second line, without locks, checks or a header of any length.
double plainReadMicros(const fs::path& file, velkaro::Position& position) {
    const Clock::time_point start = Clock::now();
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    char buffer[512];
    const ssize_t count = descriptor < 0 ? -1 : ::read(descriptor, buffer, sizeof buffer);
    ::close(descriptor);
    if (count <= 0) {
        die(std::string("cannot read ") + file.string());
    }
    const std::string_view bytes(buffer, std::size_t(count));
    std::size_t at = bytes.find('\n') + 1;
    for (int cell = 0; cell < velkaro::CellCount && at < bytes.size(); ++at) {
        const char code = bytes[at];
        if (code == '*') {
            position.given[cell] = 1;
        } else {
            position.texts[cell] =
                code >= '1' && code <= '9' ? std::string(1, code) : std::string();
            ++cell;
        }
    }
    return exactMicrosSince(start);
}

// Loads of the typical file against the plain read, in blocks of each in turn.
void measureLoadFloor(const fs::path& work, int reads) {
    const fs::path file = work / "load-floor.sud";
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    typical(out);
    out.close();
    constexpr int Blocks = 9;
    const int perBlock = std::max(1, reads / Blocks);
    std::vector<double> loads;
    std::vector<double> plains;
    for (int block = 0; block < Blocks; ++block) {
        double load = 0;
        double plain = 0;
        for (int i = 0; i < perBlock; ++i) {
            load += loadMicros(file);
            velkaro::Position position;
            plain += plainReadMicros(file, position);
            if (position.texts[velkaro::cellIndex({0, 1})] != "3") {
                die("the plain read gave another board");
            }
        }
        loads.push_back(load / perBlock);
        plains.push_back(plain / perBlock);
    }
    auto middle = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    auto list = [](const std::vector<double>& values) {
        std::string text;
        for (const double value : values) {
            if (!text.empty()) {
                text += ',';
            }
            text += std::to_string(value);
        }
        return text;
    };
    std::printf("case=load-floor op=load reads=%d load_us=%.2f plain_us=%.2f load_blocks_us=%s "
                "plain_blocks_us=%s\n",
                perBlock * Blocks, middle(loads), middle(plains), list(loads).c_str(),
                list(plains).c_str());
    std::fflush(stdout);
    fs::remove(file);
}

// A game folder as the game ships: the autosave beside a hundred puzzles.
void layGameFolder(const fs::path& folder) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (int i = 0; i < 100; ++i) {
        std::ofstream puzzle(folder / ("puzzle-" + std::to_string(i) + ".sud"), std::ios::binary);
        typical(puzzle);
    }
    std::ofstream autosave(folder / "autosave.sud", std::ios::binary);
    typical(autosave);
}

// The saves during play of one run of the game: a changed cell, then the save that follows.
void gameSaves(int saves, const fs::path& folder) {
    velkaro::Game game(folder);
    game.restore();
    for (int save = 0; save < saves; ++save) {
        game.enter({8, 8}, std::string(1, char('1' + save % 9)));
        game.saveDuringPlay();
    }
}

// The same saves in the plainest atomic way.
void plainSaves(int saves, const fs::path& folder) {
    const fs::path target = folder / "autosave.sud";
    const fs::path temporary = folder / ".autosave.sud.tmp";
    for (int save = 0; save < saves; ++save) {
        velkaro::Position position;
        position.texts[80] = std::string(1, char('1' + save % 9));
        const std::string content = formatSudFile(target.native(), position);
        const int file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (file < 0 || ::write(file, content.data(), content.size()) != ssize_t(content.size()) ||
            ::fsync(file) != 0 || ::close(file) != 0 ||
            ::rename(temporary.c_str(), target.c_str()) != 0) {
            die("the plain save failed");
        }
        const int directory = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::fsync(directory);
        ::close(directory);
    }
}

// System calls by name of one run of a probe under strace -c.
std::map<std::string, long> systemCalls(const std::string& self, const std::string& probe,
                                        int saves, const fs::path& folder) {
    layGameFolder(folder);
    const fs::path summary = folder.parent_path() / "strace.txt";
    // LeakSanitizer cannot work under ptrace: a sanitized build's probe runs without it.
    if (spawnAndWait({"strace", "-c", "-U", "calls,name", "-o", summary.string(), "-E",
                      "ASAN_OPTIONS=detect_leaks=0", self, "--probe", probe, std::to_string(saves),
                      folder.string()},
                     "/dev/null") != 0) {
        die("strace failed on the " + probe + " probe");
    }
    std::map<std::string, long> calls;
    std::ifstream in(summary);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        long count = 0;
        std::string name;
        if (fields >> count >> name && name != "total") {
            calls[name] = count;
        }
    }
    fs::remove(summary);
    return calls;
}

// The calls that the later run made more of, by name, and their sum.
std::pair<long, std::string> callsBetween(const std::map<std::string, long>& fewer,
                                          const std::map<std::string, long>& more, int saves) {
    long total = 0;
    std::string names;
    for (const auto& [name, count] : more) {
        const auto before = fewer.find(name);
        const long extra = count - (before == fewer.end() ? 0 : before->second);
        if (extra == 0) {
            continue;
        }
        total += extra;
        std::ostringstream share;
        share << (names.empty() ? "" : ",") << name << ':' << double(extra) / saves;
        names += share.str();
    }
    return {total, names};
}

// A save's calls, as the difference between runs of a probe with more and fewer saves: what
// a process pays to start and end cancels out.
void measureSaveCalls(const std::string& self, const fs::path& work) {
    const fs::path folder = work / "game-folder";
    constexpr int Later = 10;
    for (const std::string probe : {"game-saves", "plain-saves"}) {
        const auto none = systemCalls(self, probe, 0, folder);
        const auto first = systemCalls(self, probe, 1, folder);
        const auto more = systemCalls(self, probe, 1 + Later, folder);
        const auto [firstTotal, firstNames] = callsBetween(none, first, 1);
        const auto [laterTotal, laterNames] = callsBetween(first, more, Later);
        std::printf("case=save-calls op=%s first_calls=%ld later_calls=%.1f first=%s later=%s\n",
                    probe.c_str(), firstTotal, double(laterTotal) / Later, firstNames.c_str(),
                    laterNames.c_str());
    }
    std::fflush(stdout);
    fs::remove_all(folder);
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
    const velkaro::Position position = typicalPosition(work);

    std::vector<long> cats;
    std::vector<long> loads;
    catMicros(file);
    for (int run = 0; run < runs; ++run) {
        cats.push_back(catMicros(file));
        loads.push_back(std::lround(loadMicros(file)));
    }
    const long loadHwm = probeKib(self, "load", file);

    // Each save replaces the old file, so the old file is laid anew before every run.
    const fs::path target = work / (c.name + "-target.sud");
    std::vector<long> saves;
    std::vector<long> ownSaves;
    std::vector<long> releases;
    for (int run = 0; run < runs; ++run) {
        fs::copy_file(file, target, fs::copy_options::overwrite_existing);
        ::sync();
        saves.push_back(saveMicros(target, position));
        fs::copy_file(file, target, fs::copy_options::overwrite_existing);
        ::sync();
        const SplitSave split = splitSaveMicros(target, position);
        ownSaves.push_back(split.ownUs);
        releases.push_back(split.releaseUs);
    }
    fs::copy_file(file, target, fs::copy_options::overwrite_existing);
    const long saveHwm = probeKib(self, "save", target);
    fs::remove(target);
    fs::remove(file);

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
    if (arguments.size() == 4 && arguments[0] == "--probe") {
        const int saves = std::atoi(arguments[2].c_str());
        if (arguments[1] == "game-saves") {
            gameSaves(saves, arguments[3]);
        } else if (arguments[1] == "plain-saves") {
            plainSaves(saves, arguments[3]);
        } else {
            die("unknown probe " + arguments[1]);
        }
        return 0;
    }
    if (arguments.size() == 3 && arguments[0] == "--probe") {
        return probe(arguments[1], arguments[2]);
    }
    fs::path work;
    bool full = true;
    int runs = 5;
    int reads = 9000;
    for (std::size_t i = 0; i + 1 < arguments.size(); i += 2) {
        if (arguments[i] == "--work") {
            work = arguments[i + 1];
        } else if (arguments[i] == "--scale") {
            full = arguments[i + 1] == "full";
        } else if (arguments[i] == "--runs") {
            runs = std::max(1, std::atoi(arguments[i + 1].c_str()));
        } else if (arguments[i] == "--reads") {
            reads = std::max(1, std::atoi(arguments[i + 1].c_str()));
        } else {
            die(std::string("unknown option ") + arguments[i]);
        }
    }
    if (work.empty()) {
        die("usage: velkaro-files-bench --work DIR [--scale full|small] [--runs N]");
    }
    fs::create_directories(work);
    const std::string self = fs::canonical("/proc/self/exe").string();
    for (const Case& c : cases(full)) {
        measure(self, work, c, runs);
    }
    measureLoadFloor(work, reads);
    measureSaveCalls(self, work);
    return 0;
}
