// Starts one program on the current X display and measures its start-up:
// wall time from exec until its first top-level window is mapped and until
// that window shows more than one colour, the resident memory one second
// after the map, and the CPU time of all its threads until then. Prints one
// line of JSON. Meant for a server with no window manager (bench/startup),
// where the window is a direct child of the root and stays unpainted, one
// colour, until the program draws it.
//
//   startup-probe [--title TITLE] program [arguments...]
//
// --title waits for the top-level window so titled instead of the first one:
// under wine (bench/startup-wine) the program is a launcher for a Windows
// process, whose helper windows are no business of the measurement.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

extern char** environ;

namespace {

// Generous: a start-up that takes this long has failed.
constexpr double kGiveUpMs = 20000;
constexpr double kRssDelayMs = 1000;

double NowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "startup-probe: %s\n", what);
    std::exit(2);
}

// Waits for the next X event until deadline (ms); false on timeout.
bool NextEvent(Display* display, XEvent& event, double deadline)
{
    while (XPending(display) == 0) {
        const double left = deadline - NowMs();
        if (left <= 0)
            return false;
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left) + 1);
    }
    XNextEvent(display, &event);
    return true;
}

// True once the window holds two different pixels anywhere.
bool IsPainted(Display* display, Window window)
{
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return false;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr)
        return false;
    const unsigned long first = XGetPixel(image, 0, 0);
    bool painted = false;
    for (int y = 0; y < image->height && !painted; ++y)
        for (int x = 0; x < image->width; ++x)
            if (XGetPixel(image, x, y) != first) {
                painted = true;
                break;
            }
    XDestroyImage(image);
    return painted;
}

bool HasTitle(Display* display, Window window, const char* title)
{
    char* name = nullptr;
    const bool same = XFetchName(display, window, &name) != 0 && name != nullptr && std::strcmp(name, title) == 0;
    if (name != nullptr)
        XFree(name);
    return same;
}

// A window that goes away between two requests is not worth dying for.
int IgnoreXError(Display*, XErrorEvent*)
{
    return 0;
}

long ResidentKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    const char* title = nullptr;
    if (argc >= 3 && std::strcmp(argv[1], "--title") == 0) {
        title = argv[2];
        argv += 2;
        argc -= 2;
    }
    if (argc < 2)
        Fail("usage: startup-probe [--title TITLE] program [arguments...]");
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        Fail("cannot open the display");
    XSetErrorHandler(IgnoreXError);
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError))
        Fail("the server has no DAMAGE extension");
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const double start = NowMs();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[1], nullptr, nullptr, argv + 1, environ) != 0)
        Fail("cannot start the program");

    // Step 1: the first top-level window of the program that is mapped. With
    // no window manager nothing else maps windows on this server.
    const double deadline = start + kGiveUpMs;
    Window window = 0;
    double mapped = -1;
    XEvent event{};
    while (window == 0) {
        if (!NextEvent(display, event, deadline))
            Fail("no window was mapped");
        if (event.type == MapNotify && event.xmap.event == root && !event.xmap.override_redirect &&
            (title == nullptr || HasTitle(display, event.xmap.window, title))) {
            mapped = NowMs();
            window = event.xmap.window;
        }
    }

    // Step 2: every drawing into the window reports damage; after each, look
    // at its pixels. The server fills the background before the program can
    // draw, so one colour means not painted yet.
    const Damage damage = XDamageCreate(display, window, XDamageReportNonEmpty);
    double painted = -1;
    if (IsPainted(display, window))
        painted = NowMs();
    while (painted < 0) {
        if (!NextEvent(display, event, deadline))
            Fail("the window was never painted");
        if (event.type == damageEvent + XDamageNotify) {
            XDamageSubtract(display, damage, None, None);
            if (IsPainted(display, window))
                painted = NowMs();
        }
    }

    // Step 3: memory one second after the map, then the CPU time of every
    // thread, exited ones included, from the reaped child's usage.
    const double rssAt = mapped + kRssDelayMs;
    while (NowMs() < rssAt)
        usleep(static_cast<useconds_t>((rssAt - NowMs()) * 1000) + 1);
    const long rssKb = ResidentKb(pid);
    kill(pid, SIGKILL);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const double cpuMs = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;

    std::printf("{\"map_ms\": %.2f, \"paint_ms\": %.2f, \"cpu_ms\": %.2f, \"rss_kb\": %ld, \"maxrss_kb\": %ld}\n",
                mapped - start, painted - start, cpuMs, rssKb, usage.ru_maxrss);
    XDamageDestroy(display, damage);
    XCloseDisplay(display);
    return 0;
}
