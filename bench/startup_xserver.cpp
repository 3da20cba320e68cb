// Start-up and memory of the shipped program on an X server (Xvfb, started here), against a
// minimal Qt Widgets program (bench/minimal_window, Qt Widgets only):
//  1. process start to the first window mapped, the two programs started in turns (a small X
//     client here watches the root window for the map; no polling), medians of the starts
//     (goal: the program within 1.5 times the minimal one);
//  2. resident memory after start-up: the minimal program with its window shown, the program with
//     the home page of the demo store program shown (goal: at most twice the minimal one);
//  3. resident memory of a walk of the shop's roads (the sound-store roads of tests/e2e, which
//     start the demo store program and drive the application's screens as a person would): the
//     peak resident memory of that run (goal: at most 150 MiB).
// The program's store address is a build setting (the demo store on 127.0.0.1:8088), so the
// demo store program is started on that port; a busy port fails the benchmark. Run:
//
//     bench_startup_xserver [--starts N]

#include "BenchReport.h"

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

namespace {

double monotonicMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double median(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The children started and not yet reaped: a failing benchmark ends them (the X server and the
// demo store above all) before it goes.
std::vector<pid_t>& running() {
    static std::vector<pid_t> children;
    return children;
}

void forget(pid_t pid) {
    auto& children = running();
    children.erase(std::remove(children.begin(), children.end(), pid), children.end());
}

void stop(pid_t pid);

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "startup_xserver: %s\n", what);
    while (!running().empty())
        stop(running().back());
    std::exit(1);
}

// Starts `argv` with `env` added to this process's environment; stdout and stderr go to
// `output` (a file) or nowhere.
pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
            const char* output = "/dev/null") {
    const pid_t pid = fork();
    if (pid < 0)
        fail("fork failed");
    if (pid == 0) {
        for (const std::string& e : env)
            putenv(strdup(e.c_str()));
        const int out = open(output, O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out >= 0) {
            dup2(out, 1);
            dup2(out, 2);
        }
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    running().push_back(pid);
    return pid;
}

// Whether the child `pid` ended within `ms` (and was reaped).
bool ended(pid_t pid, int ms) {
    for (int i = 0; i <= ms / 10; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            forget(pid);
            return true;
        }
        usleep(10000);
    }
    return false;
}

// Ends a child that has not been reaped yet.
void stop(pid_t pid) {
    kill(pid, SIGTERM);
    if (ended(pid, 2000))
        return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    forget(pid);
}

// Resident memory of a running process, in MiB; 0 when it is gone.
double residentMiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kib = 0;
            status >> kib;
            return kib / 1024.0;
        }
        status.ignore(4096, '\n');
    }
    return 0;
}

// The X server, with a client that sees every top-level window mapped.
class XServer {
public:
    XServer() {
        int ready[2];
        if (pipe(ready) != 0)
            fail("pipe failed");
        m_pid = fork();
        if (m_pid == 0) {
            close(ready[0]);
            const int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, 1);
            dup2(devnull, 2);
            const std::string fd = std::to_string(ready[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        running().push_back(m_pid);
        close(ready[1]);
        char number[32] = {};
        pollfd p{ready[0], POLLIN, 0};
        if (poll(&p, 1, 20000) <= 0 || read(ready[0], number, sizeof number - 1) <= 0)
            fail("Xvfb did not start (scripts/setup installs it)");
        close(ready[0]);
        display = ":" + std::string(number, strcspn(number, "\n"));
        // The server tells its number as it starts listening; a first connection can still be
        // refused for a moment on a busy machine.
        for (int attempt = 0; attempt < 100; ++attempt) {
            m_connection = xcb_connect(display.c_str(), nullptr);
            if (!xcb_connection_has_error(m_connection))
                break;
            xcb_disconnect(m_connection);
            m_connection = nullptr;
            usleep(50000);
        }
        if (!m_connection)
            fail("cannot connect to Xvfb");
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_connection);
    }
    ~XServer() {
        xcb_disconnect(m_connection);
        stop(m_pid);
    }

    // Waits for the next top-level window to be mapped; its time, or a negative value after
    // `timeoutMs`.
    double waitForMap(double timeoutMs) {
        const double until = monotonicMs() + timeoutMs;
        for (;;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
                const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
                const double at = monotonicMs();
                std::free(event);
                if (mapped)
                    return at;
            }
            const double left = until - monotonicMs();
            if (left <= 0)
                return -1;
            pollfd p{xcb_get_file_descriptor(m_connection), POLLIN, 0};
            poll(&p, 1, int(std::min(left, 100.0)) + 1);
        }
    }
    // Forgets the events of windows that went.
    void drain() {
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection))
            std::free(event);
    }

    std::string display;

private:
    pid_t m_pid = -1;
    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
};

} // namespace

int main(int argc, char** argv) {
    int starts = 11;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--starts")
            starts = std::max(9, atoi(argv[i + 1]));

    XServer x;
    QTemporaryDir home;
    const std::string config = QDir(home.path()).filePath(QStringLiteral("config")).toStdString();
    const std::vector<std::string> env{"DISPLAY=" + x.display, "QT_QPA_PLATFORM=xcb",
                                       "XDG_CONFIG_HOME=" + config,
                                       "XDG_CACHE_HOME=" + config + "-cache"};

    // The demo store the program's build points at.
    const pid_t store = spawn({KORVANA_DEMO_STORE_PROGRAM, "--port", "8088"}, {});
    if (ended(store, 300))
        fail("the demo store program could not start on 127.0.0.1:8088 (is the port taken?)");

    // 1. First window mapped, in turns.
    std::vector<double> minimalMs, programMs;
    for (int i = 0; i < starts; ++i) {
        for (const char* program : {KORVANA_MINIMAL_PROGRAM, KORVANA_PROGRAM}) {
            x.drain();
            const double t0 = monotonicMs();
            const pid_t pid = spawn({program}, env);
            const double mapped = x.waitForMap(30000);
            stop(pid);
            if (mapped < 0)
                fail("a program mapped no window");
            (program == std::string(KORVANA_PROGRAM) ? programMs : minimalMs)
                .push_back(mapped - t0);
        }
    }
    const double minimal = median(minimalMs);
    const double program = median(programMs);
    std::printf("first window mapped on Xvfb from process start, %d starts each in turns:\n",
                starts);
    std::printf("  minimal Qt Widgets program median %.1f ms; korvana median %.1f ms; ratio %.2f\n",
                minimal, program, program / minimal);
    std::printf("  raw minimal:");
    for (double v : minimalMs)
        std::printf(" %.1f", v);
    std::printf("\n  raw korvana:");
    for (double v : programMs)
        std::printf(" %.1f", v);
    std::printf("\n");
    std::fflush(stdout);
    korvana::bench::reportAtMost("X server first window mapped / minimal Qt program, median",
                                 program / minimal, 1.5, "");

    // 2. Resident memory after start-up, three runs each.
    std::vector<double> minimalMiB, programMiB;
    for (int i = 0; i < 3; ++i) {
        x.drain();
        const pid_t pid = spawn({KORVANA_MINIMAL_PROGRAM}, env);
        if (x.waitForMap(30000) < 0)
            fail("the minimal program mapped no window");
        usleep(1000000);
        minimalMiB.push_back(residentMiB(pid));
        stop(pid);
    }
    for (int i = 0; i < 3; ++i) {
        // The program's screenshot mode waits until the home page has been on screen long
        // enough for its pictures, saves and quits: the last sample before it writes the
        // picture is the program with its home page shown.
        const std::string shot =
            QDir(home.path()).filePath(QStringLiteral("home.png")).toStdString();
        const std::string log = QDir(home.path()).filePath(QStringLiteral("log")).toStdString();
        std::remove(shot.c_str());
        const pid_t pid = spawn({KORVANA_PROGRAM, "--screenshot", shot}, env, log.c_str());
        double last = 0;
        const double until = monotonicMs() + 60000;
        while (monotonicMs() < until && access(shot.c_str(), F_OK) != 0) {
            const double now = residentMiB(pid);
            if (now <= 0)
                break;
            last = now;
            usleep(50000);
        }
        // It quits by itself once the picture is saved.
        if (!ended(pid, 5000))
            stop(pid);
        std::ifstream printed(log);
        const std::string text((std::istreambuf_iterator<char>(printed)),
                               std::istreambuf_iterator<char>());
        if (access(shot.c_str(), F_OK) != 0 || last <= 0)
            fail("the program showed no home page");
        if (text.find("screenshot") == std::string::npos)
            fail("the program saved no picture of its home page");
        programMiB.push_back(last);
    }
    stop(store);
    const double minimalRss = median(minimalMiB);
    const double programRss = median(programMiB);
    std::printf("resident memory after start-up: minimal program median %.1f MiB; korvana with "
                "the home page shown median %.1f MiB; ratio %.2f\n",
                minimalRss, programRss, programRss / minimalRss);
    std::fflush(stdout);
    korvana::bench::reportAtMost("resident memory after start-up / minimal Qt program",
                                 programRss / minimalRss, 2.0, "");

    // 3. The roads.
    const double t0 = monotonicMs();
    const std::string log = QDir(home.path()).filePath(QStringLiteral("roads")).toStdString();
    const pid_t roads = spawn({KORVANA_ROADS_PROGRAM, "--gtest_filter=*Road*:-*UnderFaults*"},
                              {"QT_QPA_PLATFORM=offscreen"}, log.c_str());
    int status = 0;
    rusage usage{};
    const bool reaped = wait4(roads, &status, 0, &usage) == roads;
    if (reaped)
        forget(roads);
    if (!reaped || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "the roads failed; their output is in %s\n", log.c_str());
        home.setAutoRemove(false);
        fail("the roads failed");
    }
    const double peakMiB = double(usage.ru_maxrss) / 1024.0;
    std::printf("resident memory walking the roads (sound store, %.0f s): peak %.1f MiB\n",
                (monotonicMs() - t0) / 1000, peakMiB);
    korvana::bench::reportAtMost("peak resident memory walking the roads", peakMiB, 150, "MiB", 1);
    return korvana::bench::exitStatus();
}
