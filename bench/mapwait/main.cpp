// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
// Starts a program and reports how long it took until its first top-level window was mapped
// and until the first pixels were drawn into it, and how much memory it had used by the time
// it had idled for a while after that.
//
// The map notifications of the root window are subscribed to before the program starts, so
// the moment of mapping is known within the X server's round trip; tools that poll for the
// window (xdotool search --sync) only look twice a second. Each top-level window gets a
// damage object as soon as it is created, and again once it is mapped, so the first drawing into it
// is reported as it happens: the programs measured leave the window's background to their own
// painting, and nothing reaches the window before their first frame.
//
// Usage: velkaro-mapwait [--idle MS] [--timeout MS] [--maps FILE] [--smaps FILE] -- PROGRAM
//        [ARGUMENT...]
// With --maps and --smaps, the program's memory map after the idle time, and its smaps,
// are copied to the files.
// Prints one line: map_us=... paint_us=... hwm_kib=... rss_kib=... pss_kib=... cpu_us=...

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <poll.h>
#include <set>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <xcb/damage.h>
#include <xcb/xcb.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    std::chrono::milliseconds idle{1000};
    std::chrono::milliseconds timeout{20000};
    std::string maps;
    std::string smaps;
    std::vector<char*> command;
};

[[noreturn]] void die(const std::string& message) {
    std::fprintf(stderr, "velkaro-mapwait: %s\n", message.c_str());
    std::exit(2);
}

Options parse(int argc, char** argv) {
    Options options;
    int i = 1;
    for (; i < argc && std::string_view(argv[i]) != "--"; ++i) {
        const std::string_view flag = argv[i];
        if (i + 1 >= argc) {
            die("missing value after " + std::string(flag));
        }
        if (flag == "--maps") {
            options.maps = argv[++i];
            continue;
        }
        if (flag == "--smaps") {
            options.smaps = argv[++i];
            continue;
        }
        const std::chrono::milliseconds value(std::strtol(argv[++i], nullptr, 10));
        if (flag == "--idle") {
            options.idle = value;
        } else if (flag == "--timeout") {
            options.timeout = value;
        } else {
            die("unknown option " + std::string(flag));
        }
    }
    for (++i; i < argc; ++i) {
        options.command.push_back(argv[i]);
    }
    if (options.command.empty()) {
        die("usage: velkaro-mapwait [--idle MS] [--timeout MS] [--maps FILE] [--smaps FILE] -- "
            "PROGRAM [ARGUMENT...]");
    }
    options.command.push_back(nullptr);
    return options;
}

struct Free {
    void operator()(void* pointer) const { std::free(pointer); }
};
template <class T> using Reply = std::unique_ptr<T, Free>;

struct FirstFrame {
    Clock::time_point mapped;
    Clock::time_point painted;
};

class Display {
public:
    Display()
        : connection(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(connection) != 0) {
            die("cannot connect to the X server");
        }
        root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        pidAtom = atom("_NET_WM_PID");
        const Reply<xcb_damage_query_version_reply_t> damage(xcb_damage_query_version_reply(
            connection, xcb_damage_query_version(connection, 1, 1), nullptr));
        const xcb_query_extension_reply_t* extension =
            xcb_get_extension_data(connection, &xcb_damage_id);
        if (!damage || extension == nullptr || extension->present == 0) {
            die("the X server has no damage extension");
        }
        damageNotify = uint8_t(extension->first_event + XCB_DAMAGE_NOTIFY);
    }
    ~Display() { xcb_disconnect(connection); }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // Checked, so that the subscription is in force before the program starts.
    void watchTopLevelWindows() const {
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        const xcb_void_cookie_t cookie =
            xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &mask);
        if (Reply<xcb_generic_error_t>(xcb_request_check(connection, cookie))) {
            die("cannot watch the root window");
        }
    }

    // Waits for a top-level window of the given process to be mapped and then drawn into;
    // empty on timeout. Under Wine, windows of other processes (or of none) are mapped on
    // the way, and never drawn: the first window that is drawn into counts, from its map.
    std::optional<FirstFrame> waitForFirstFrame(pid_t pid, Clock::time_point deadline) const {
        std::map<xcb_window_t, Clock::time_point> mapped;
        while (Clock::now() < deadline) {
            while (Reply<xcb_generic_event_t> event{xcb_poll_for_event(connection)}) {
                const uint8_t type = event->response_type & 0x7f;
                if (type == XCB_CREATE_NOTIFY) {
                    const auto* created =
                        reinterpret_cast<const xcb_create_notify_event_t*>(event.get());
                    if (created->parent == root && created->override_redirect == 0) {
                        watchDrawing(created->window);
                    }
                } else if (type == XCB_MAP_NOTIFY) {
                    const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
                    if (map->event == root && map->override_redirect == 0 &&
                        belongsTo(map->window, pid)) {
                        mapped.emplace(map->window, Clock::now());
                        // Wine keeps its windows out of reach of a damage object until they
                        // are shown.
                        watchDrawing(map->window);
                    }
                } else if (type == damageNotify) {
                    const auto* damage =
                        reinterpret_cast<const xcb_damage_notify_event_t*>(event.get());
                    if (const auto window = mapped.find(damage->drawable);
                        window != mapped.end() && reportsDrawing(*damage)) {
                        return FirstFrame{window->second, Clock::now()};
                    }
                }
            }
            if (xcb_connection_has_error(connection) != 0) {
                die("lost the X server");
            }
            pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
            ::poll(&descriptor, 1, 10);
            if (::waitpid(pid, nullptr, WNOHANG) == pid) {
                die("the program ended before it showed a window");
            }
        }
        return std::nullopt;
    }

private:
    xcb_atom_t atom(const char* name) const {
        const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name),
            nullptr));
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    // A window destroyed meanwhile only answers with an error, which is passed over. The
    // server reports a window that is on the screen as damaged whole when the damage object
    // is made; that report is emptied at once, and the event it sent is told apart by the
    // number of the request that made the object.
    void watchDrawing(xcb_window_t window) const {
        const xcb_damage_damage_t damage = xcb_generate_id(connection);
        const xcb_void_cookie_t created =
            xcb_damage_create(connection, damage, window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
        xcb_damage_subtract(connection, damage, XCB_NONE, XCB_NONE);
        creations.insert(uint16_t(created.sequence));
        xcb_flush(connection);
    }

    bool reportsDrawing(const xcb_damage_notify_event_t& event) const {
        return creations.count(event.sequence) == 0;
    }

    // A window without _NET_WM_PID counts: nothing else runs on this display.
    bool belongsTo(xcb_window_t window, pid_t pid) const {
        const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1),
            nullptr));
        if (!reply || xcb_get_property_value_length(reply.get()) != 4) {
            return true;
        }
        return *static_cast<const uint32_t*>(xcb_get_property_value(reply.get())) == uint32_t(pid);
    }

    xcb_connection_t* connection;
    xcb_window_t root = XCB_WINDOW_NONE;
    xcb_atom_t pidAtom = XCB_ATOM_NONE;
    uint8_t damageNotify = 0;
    // The numbers (as events carry them, the low 16 bits) of the requests that made damage
    // objects.
    mutable std::set<uint16_t> creations;
};

// A figure in kB from /proc/PID/status or /proc/PID/smaps_rollup.
std::optional<long> procField(pid_t pid, const char* file, std::string_view field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/" + file);
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(field) && line.size() > field.size() && line[field.size()] == ':') {
            return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
        }
    }
    return std::nullopt;
}

long microseconds(const timeval& time) {
    return long(time.tv_sec) * 1000000 + long(time.tv_usec);
}

} // namespace

void copyProcFile(pid_t pid, const char* file, const std::string& to) {
    std::ifstream from("/proc/" + std::to_string(pid) + "/" + file);
    std::ofstream copy(to);
    copy << from.rdbuf();
}

long microsecondsBetween(Clock::time_point from, Clock::time_point to) {
    return long(std::chrono::duration_cast<std::chrono::microseconds>(to - from).count());
}

int main(int argc, char** argv) {
    const Options options = parse(argc, argv);
    const Display display;
    display.watchTopLevelWindows();

    pid_t pid = 0;
    const Clock::time_point start = Clock::now();
    if (const int error = ::posix_spawn(&pid, options.command.front(), nullptr, nullptr,
                                        options.command.data(), environ);
        error != 0) {
        die(std::string("cannot start the program: ") + std::strerror(error));
    }
    const std::optional<FirstFrame> frame = display.waitForFirstFrame(pid, start + options.timeout);
    if (!frame) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        die("no window was mapped and drawn in time");
    }
    std::this_thread::sleep_for(options.idle);
    const std::optional<long> hwm = procField(pid, "status", "VmHWM");
    const std::optional<long> rss = procField(pid, "status", "VmRSS");
    const std::optional<long> pss = procField(pid, "smaps_rollup", "Pss");
    const std::optional<long> anonymous = procField(pid, "status", "RssAnon");
    if (!options.maps.empty()) {
        copyProcFile(pid, "maps", options.maps);
    }
    if (!options.smaps.empty()) {
        copyProcFile(pid, "smaps", options.smaps);
    }
    ::kill(pid, SIGKILL);
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    if (!hwm || !rss || !pss || !anonymous) {
        die("cannot read the program's memory figures");
    }
    std::printf("map_us=%ld paint_us=%ld hwm_kib=%ld rss_kib=%ld pss_kib=%ld anon_kib=%ld "
                "cpu_us=%ld\n",
                microsecondsBetween(start, frame->mapped),
                microsecondsBetween(start, frame->painted), *hwm, *rss, *pss, *anonymous,
                microseconds(usage.ru_utime) + microseconds(usage.ru_stime));
    return 0;
}
