// Starts a program and measures the time until its top-level window is mapped on the X
// display, then asks the window to close and waits for the program to end.
//
//   startup_probe [--settle MS] [--timeout MS] [--title-has TEXT] NAME_PREFIX -- PROGRAM [ARGS...]
//
// Prints "mapped_ms=<t> shown_ms=<t> maxrss_kb=<k> status=<s>". The map is seen as the
// MapNotify of a direct child of the root window (Xvfb runs without a window manager) whose
// name starts with NAME_PREFIX (or, with --title-has, contains TEXT); the clock starts just
// before fork. "Shown" is the first drawing into that window (a DamageNotify of the X Damage
// extension) once it is mapped and so named: with the table's name in the title, the first
// paint of the window that names it, which is what a program that loads its table before the
// window appears draws its data with, and what one that appears first and loads later draws
// once the title has changed. After the map the program is left to settle (paint, idle) for
// --settle milliseconds (counted from the first paint when it waits for one) before
// WM_DELETE_WINDOW is sent.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace
{
double NowMs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Whether the window's name starts with the text, or holds it anywhere when anywhere is set.
bool NameMatches(Display* display, Window window, const std::string& text, bool anywhere)
{
    XTextProperty prop;
    bool match = false;
    if (XGetWMName(display, window, &prop) && prop.value)
    {
        const std::string name(reinterpret_cast<const char*>(prop.value), prop.nitems);
        match = anywhere ? name.find(text) != std::string::npos
                         : name.compare(0, text.size(), text) == 0;
        XFree(prop.value);
    }
    return match;
}

// What is known of one top-level window of the program.
struct TopLevel
{
    Window window = 0;
    bool mapped = false;
    bool named = false;
};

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
                 "usage: %s [--settle MS] [--timeout MS] [--title-has TEXT] [--paint] NAME_PREFIX "
                 "-- PROGRAM [ARGS...]\n",
                 self);
    return 2;
}

// A window may go before the probe has looked at it; the probe only reads.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }
} // namespace

int main(int argc, char** argv)
{
    double settle = 500;
    double timeout = 30000;
    std::string titleHas;
    bool waitForPaint = false;
    int i = 1;
    for (; i < argc && std::strncmp(argv[i], "--", 2) == 0 && argv[i][2]; ++i)
    {
        if (std::strcmp(argv[i], "--paint") == 0)
        {
            waitForPaint = true;
            continue;
        }
        if (i + 1 >= argc)
            return Usage(argv[0]);
        if (std::strcmp(argv[i], "--settle") == 0)
            settle = std::atof(argv[i + 1]);
        else if (std::strcmp(argv[i], "--timeout") == 0)
            timeout = std::atof(argv[i + 1]);
        else if (std::strcmp(argv[i], "--title-has") == 0)
            titleHas = argv[i + 1];
        else
            return Usage(argv[0]);
        ++i;
    }
    if (i + 2 >= argc || std::strcmp(argv[i + 1], "--") != 0)
        return Usage(argv[0]);
    const bool anywhere = !titleHas.empty();
    const std::string name = anywhere ? titleHas : std::string(argv[i]);
    char** command = argv + i + 2;

    Display* display = XOpenDisplay(nullptr);
    if (!display)
    {
        std::fprintf(stderr, "startup_probe: cannot open display\n");
        return 2;
    }
    XSetErrorHandler(IgnoreErrors);
    int damageEvent = 0, damageError = 0;
    const bool haveDamage = XDamageQueryExtension(display, &damageEvent, &damageError);
    if (waitForPaint && !haveDamage)
    {
        std::fprintf(stderr, "startup_probe: the X server has no Damage extension\n");
        return 2;
    }
    const Atom wmName = XInternAtom(display, "WM_NAME", False);
    const Atom netWmName = XInternAtom(display, "_NET_WM_NAME", False);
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

    std::map<Window, TopLevel> windows;
    double mapped = -1;
    double shown = -1;
    Window window = 0;
    // The first top-level window that is both mapped and named is the one measured.
    const auto consider = [&](TopLevel& t) {
        if (!window && t.mapped && t.named)
        {
            window = t.window;
            mapped = NowMs() - start;
        }
    };
    XEvent event;
    while ((!window || (waitForPaint && shown < 0)) && NextEvent(display, event, start + timeout))
    {
        if (event.type == CreateNotify && event.xcreatewindow.parent == root)
        {
            TopLevel& t = windows[event.xcreatewindow.window];
            t.window = event.xcreatewindow.window;
            // Titles change after the map too (a program that loads once it is on screen).
            XSelectInput(display, t.window, PropertyChangeMask);
            if (haveDamage)
                XDamageCreate(display, t.window, XDamageReportNonEmpty);
            t.named = NameMatches(display, t.window, name, anywhere);
        }
        else if (event.type == MapNotify && event.xmap.event == root)
        {
            TopLevel& t = windows[event.xmap.window];
            t.window = event.xmap.window;
            t.mapped = true;
            t.named = NameMatches(display, t.window, name, anywhere);
            consider(t);
        }
        else if (event.type == PropertyNotify &&
                 (event.xproperty.atom == wmName || event.xproperty.atom == netWmName))
        {
            const auto found = windows.find(event.xproperty.window);
            if (found != windows.end())
            {
                found->second.named = NameMatches(display, found->first, name, anywhere);
                consider(found->second);
            }
        }
        else if (haveDamage && event.type == damageEvent + XDamageNotify)
        {
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
            if (window && damage.drawable == window && shown < 0)
                shown = NowMs() - start;
            // Reported again at the next drawing only once this one is taken.
            XDamageSubtract(display, damage.damage, None, None);
        }
    }

    if (window)
    {
        // Let the first paint and idle processing happen, then close as a user would.
        const double until = NowMs() + settle;
        while (NextEvent(display, event, until))
        {
            if (haveDamage && event.type == damageEvent + XDamageNotify)
            {
                const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
                if (damage.drawable == window && shown < 0)
                    shown = NowMs() - start;
                XDamageSubtract(display, damage.damage, None, None);
            }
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

    std::printf(
        "mapped_ms=%.2f shown_ms=%.2f maxrss_kb=%ld status=%s\n", mapped, shown, usage.ru_maxrss,
        done == 0 ? "killed" : (WIFEXITED(status) && WEXITSTATUS(status) == 0 ? "ok" : "failed"));
    return mapped < 0 || (waitForPaint && shown < 0) ? 1 : 0;
}
