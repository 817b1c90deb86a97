// Start-up benchmark: starts a program several times on the X display, and measures each start
// from outside, as a user sees it, against a floor program measured the same way:
//
//   mapped               from the start of the process until the X server maps its window;
//   first complete frame from the start of the process until the window first shows what it
//                        shows once it has settled (the probe grabs the window's pixels after
//                        every change the X server reports and takes the time of the first grab
//                        equal to the last one);
//   peak memory          the most resident memory the process held (VmHWM) once it settled.
//
// Each run gets a fresh, empty home folder, so the editor starts as on its first run. The window
// is closed as a window manager would close it, and the program must end by itself.
//
// A third program, the floor drawing one line of text, gives an informative line: the framework
// reads every installed font before the first text any program draws, which the floor never
// does; against it the editor's own share shows. The goals stay against the floor.
//
// Usage: gyrolab_startup_probe [--runs N] PROGRAM FLOOR_PROGRAM [FLOOR_WITH_TEXT_PROGRAM]
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
using Clock = std::chrono::steady_clock;

constexpr int settleMs = 1500;   // no change for this long: the window has settled
constexpr int timeoutMs = 30000; // a start that takes longer counts as failed

struct Start
{
    double mappedMs = 0;
    double firstFrameMs = 0;
    double peakMiB = 0;
};

double msSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

uint64_t hashPixels(Display* display, Window window, int width, int height)
{
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr)
        return 0;
    uint64_t hash = 1469598103934665603ull;
    const auto* bytes = reinterpret_cast<const unsigned char*>(image->data);
    const size_t size = static_cast<size_t>(image->bytes_per_line) * static_cast<size_t>(height);
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ bytes[i]) * 1099511628211ull;
    XDestroyImage(image);
    return hash;
}

double peakMiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

// Waits for the next X event until the deadline; false when none came.
bool nextEvent(Display* display, XEvent& event, Clock::time_point deadline)
{
    while (XPending(display) == 0)
    {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(std::min<long long>(left, 50)));
    }
    XNextEvent(display, &event);
    return true;
}

class Probe
{
public:
    explicit Probe(Display* d) : display(d)
    {
        // A program announces the close protocol only if these atoms exist when it starts.
        protocols = XInternAtom(display, "WM_PROTOCOLS", False);
        deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
        int error = 0;
        hasDamage = XDamageQueryExtension(display, &damageEvent, &error) != 0;
        XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
        XSync(display, False);
    }

    std::optional<Start> run(const std::string& program)
    {
        char home[] = "/tmp/gyrolab-startup-XXXXXX";
        if (mkdtemp(home) == nullptr)
            return std::nullopt;

        XSync(display, True); // forget events from earlier runs
        const auto t0 = Clock::now();
        const pid_t pid = fork();
        if (pid == 0)
        {
            setenv("HOME", home, 1);
            // The editor looks for its device every 200 ms, and the system's MIDI reports on
            // stderr that it has none; that is not what this measures.
            if (FILE* null = std::fopen("/dev/null", "w"))
            {
                dup2(fileno(null), STDOUT_FILENO);
                dup2(fileno(null), STDERR_FILENO);
            }
            execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }

        auto result = watch(pid, t0);
        closeAndReap(pid);
        std::string removeHome = "rm -rf '" + std::string(home) + "'";
        if (std::system(removeHome.c_str()) != 0)
            std::fprintf(stderr, "could not remove %s\n", home);
        return result;
    }

private:
    std::optional<Start> watch(pid_t pid, Clock::time_point t0)
    {
        Start start;
        const auto deadline = t0 + std::chrono::milliseconds(timeoutMs);
        XEvent event;

        // Mapped: the first top-level window the X server maps after the start.
        while (window == 0)
        {
            if (!nextEvent(display, event, deadline))
                return std::nullopt;
            if (event.type == MapNotify && event.xmap.event == DefaultRootWindow(display) &&
                !event.xmap.override_redirect)
            {
                start.mappedMs = msSince(t0);
                window = event.xmap.window;
            }
        }

        XWindowAttributes attributes;
        XGetWindowAttributes(display, window, &attributes);
        const int width = attributes.width, height = attributes.height;
        Damage damage = hasDamage ? XDamageCreate(display, window, XDamageReportNonEmpty) : 0;

        // Every change of the window's pixels, with the time it was seen.
        std::vector<std::pair<double, uint64_t>> frames;
        frames.emplace_back(msSince(t0), hashPixels(display, window, width, height));
        auto lastChange = Clock::now();
        while (Clock::now() - lastChange < std::chrono::milliseconds(settleMs))
        {
            if (Clock::now() > deadline)
                return std::nullopt;
            const auto until = hasDamage ? lastChange + std::chrono::milliseconds(settleMs)
                                         : Clock::now() + std::chrono::milliseconds(5);
            const bool changed =
                nextEvent(display, event, until) && event.type == damageEvent + XDamageNotify;
            if (!hasDamage || changed)
            {
                if (hasDamage)
                    XDamageSubtract(display, damage, None, None);
                const auto hash = hashPixels(display, window, width, height);
                if (hash != frames.back().second)
                {
                    frames.emplace_back(msSince(t0), hash);
                    lastChange = Clock::now();
                }
            }
        }

        start.peakMiB = peakMiB(pid);
        if (std::getenv("GYROLAB_STARTUP_TRACE") != nullptr)
            for (const auto& f : frames)
                std::fprintf(stderr, "  frame at %.1f ms\n", f.first);
        const auto settled = frames.back().second;
        start.firstFrameMs = std::find_if(frames.begin(), frames.end(),
                                          [&](const auto& f) { return f.second == settled; })
                                 ->first;
        if (hasDamage)
            XDamageDestroy(display, damage);
        return start;
    }

    void closeAndReap(pid_t pid)
    {
        if (window != 0)
        {
            XEvent close{};
            close.xclient.type = ClientMessage;
            close.xclient.window = window;
            close.xclient.message_type = protocols;
            close.xclient.format = 32;
            close.xclient.data.l[0] = static_cast<long>(deleteWindow);
            close.xclient.data.l[1] = CurrentTime;
            XSendEvent(display, window, False, NoEventMask, &close);
            XFlush(display);
            window = 0;
        }
        for (int i = 0; i < 100; ++i)
        {
            if (waitpid(pid, nullptr, WNOHANG) == pid)
                return;
            usleep(50 * 1000);
        }
        std::fprintf(stderr, "the program did not end after the close request\n");
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }

    Display* display;
    Atom protocols = 0, deleteWindow = 0;
    bool hasDamage = false;
    int damageEvent = 0;
    Window window = 0;
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}
} // namespace

int main(int argc, char** argv)
{
    int runs = 5;
    std::vector<std::string> programs;
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else
            programs.emplace_back(argv[i]);
    }
    if (programs.size() != 2 && programs.size() != 3)
    {
        std::fprintf(stderr, "usage: gyrolab_startup_probe [--runs N] PROGRAM FLOOR_PROGRAM "
                             "[FLOOR_WITH_TEXT_PROGRAM]\n");
        return 2;
    }

    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
    {
        std::fprintf(stderr, "no X display (run under xvfb-run)\n");
        return 2;
    }
    Probe probe(display);

    // The programs take turns, so that a busy moment of the machine falls on all of them.
    std::vector<Start> starts[3];
    for (int r = 0; r < runs; ++r)
    {
        for (size_t p = 0; p < programs.size(); ++p)
        {
            auto start = probe.run(programs[p]);
            if (!start)
            {
                std::fprintf(stderr, "%s: no settled window within %d ms\n", programs[p].c_str(),
                             timeoutMs);
                return 1;
            }
            starts[p].push_back(*start);
        }
    }

    const auto column = [&](size_t p, double Start::*field)
    {
        std::vector<double> values;
        for (const auto& s : starts[p])
            values.push_back(s.*field);
        return median(values);
    };

    std::printf("\nStart-up of the real program against a bare JUCE window, median of %d runs\n",
                runs);
    std::printf("  mapped: from the start of the process until the X server maps its window\n");
    std::printf("  first complete frame: until the window first shows the pixels it settles "
                "on\n  peak memory: the most resident memory the process held (VmHWM)\n\n");
    std::printf("%-24s %12s %12s %8s %8s\n", "start-up", "program", "floor", "ratio", "goal");
    const struct
    {
        const char* name;
        double Start::*field;
        const char* unit;
        double goal;
    } rows[] = {{"mapped", &Start::mappedMs, "ms", 1.5},
                {"first complete frame", &Start::firstFrameMs, "ms", 1.5},
                {"peak memory", &Start::peakMiB, "MiB", 1.3}};
    for (const auto& row : rows)
    {
        const double program = column(0, row.field), floor = column(1, row.field);
        std::printf("%-24s %9.1f %-2s %9.1f %-2s %8.2f   <= %.1f\n", row.name, program, row.unit,
                    floor, row.unit, floor > 0 ? program / floor : 0.0, row.goal);
    }
    if (programs.size() == 3)
    {
        std::printf("\nInformative, no goal: against the floor drawing one line of text, whose "
                    "first text\nmakes the framework read every installed font first\n\n");
        std::printf("%-24s %12s %12s %8s\n", "start-up", "program", "text floor", "ratio");
        for (const auto& row : rows)
        {
            const double program = column(0, row.field), floor = column(2, row.field);
            std::printf("%-24s %9.1f %-2s %9.1f %-2s %8.2f\n", row.name, program, row.unit, floor,
                        row.unit, floor > 0 ? program / floor : 0.0);
        }
    }
    XCloseDisplay(display);
    return 0;
}
