// Starts a program and measures the time until its top-level window is mapped on the X
// display, then asks the window to close and waits for the program to end.
//
//   startup_probe [--settle MS] [--timeout MS] NAME_PREFIX -- PROGRAM [ARGS...]
//
// Prints "mapped_ms=<t> maxrss_kb=<k> status=<s>". The map is seen as the MapNotify of a
// direct child of the root window (Xvfb runs without a window manager) whose name starts
// with NAME_PREFIX; the clock starts just before fork. After the map the program is left to
// settle (paint, idle) for --settle milliseconds before WM_DELETE_WINDOW is sent.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
double NowMs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

bool NameStartsWith(Display* display, Window window, const std::string& prefix)
{
    XTextProperty prop;
    bool match = false;
    if (XGetWMName(display, window, &prop) && prop.value)
    {
        const std::string name(reinterpret_cast<const char*>(prop.value), prop.nitems);
        match = name.compare(0, prefix.size(), prefix) == 0;
        XFree(prop.value);
    }
    return match;
}

// Waits for the next X event up to the deadline; false on time-out.
bool NextEvent(Display* display, XEvent& event, double deadline)
{
    while (!XPending(display))
    {
        const double left = deadline - NowMs();
        if (left <= 0)
            return false;
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left) + 1);
    }
    XNextEvent(display, &event);
    return true;
}

int Usage(const char* self)
{
    std::fprintf(stderr,
                 "usage: %s [--settle MS] [--timeout MS] NAME_PREFIX -- PROGRAM [ARGS...]\n", self);
    return 2;
}
} // namespace

int main(int argc, char** argv)
{
    double settle = 500;
    double timeout = 30000;
    int i = 1;
    for (; i < argc && std::strncmp(argv[i], "--", 2) == 0 && argv[i][2]; i += 2)
    {
        if (i + 1 >= argc)
            return Usage(argv[0]);
        if (std::strcmp(argv[i], "--settle") == 0)
            settle = std::atof(argv[i + 1]);
        else if (std::strcmp(argv[i], "--timeout") == 0)
            timeout = std::atof(argv[i + 1]);
        else
            return Usage(argv[0]);
    }
    if (i + 2 >= argc || std::strcmp(argv[i + 1], "--") != 0)
        return Usage(argv[0]);
    const std::string prefix = argv[i];
    char** command = argv + i + 2;

    Display* display = XOpenDisplay(nullptr);
    if (!display)
    {
        std::fprintf(stderr, "startup_probe: cannot open display\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const double start = NowMs();
    const pid_t child = fork();
    if (child == 0)
    {
        close(ConnectionNumber(display));
        setpgid(0, 0);
        execvp(command[0], command);
        _exit(127);
    }

    double mapped = -1;
    Window window = 0;
    XEvent event;
    while (mapped < 0 && NextEvent(display, event, start + timeout))
    {
        if (event.type == MapNotify && event.xmap.event == root &&
            NameStartsWith(display, event.xmap.window, prefix))
        {
            mapped = NowMs() - start;
            window = event.xmap.window;
        }
    }

    if (window)
    {
        // Let the first paint and idle processing happen, then close as a user would.
        const double until = NowMs() + settle;
        while (NextEvent(display, event, until))
        {
        }
        const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
        XEvent close{};
        close.xclient.type = ClientMessage;
        close.xclient.window = window;
        close.xclient.message_type = protocols;
        close.xclient.format = 32;
        close.xclient.data.l[0] =
            static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        close.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, window, False, NoEventMask, &close);
        XFlush(display);
    }

    // The program should end by itself once its window is closed; after a while it is stopped.
    int status = 0;
    rusage usage{};
    const double stopAt = NowMs() + 10000;
    pid_t done = 0;
    while ((done = wait4(child, &status, WNOHANG, &usage)) == 0 && NowMs() < stopAt)
        usleep(2000);
    if (done == 0)
    {
        kill(-child, SIGKILL);
        wait4(child, &status, 0, &usage);
    }
    XCloseDisplay(display);

    std::printf("mapped_ms=%.2f maxrss_kb=%ld status=%s\n", mapped, usage.ru_maxrss,
                done == 0 ? "killed"
                          : (WIFEXITED(status) && WEXITSTATUS(status) == 0 ? "ok" : "failed"));
    return mapped < 0 ? 1 : 0;
}
