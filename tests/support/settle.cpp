#include "support/settle.h"

#include <wx/evtloop.h>
#include <wx/time.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <X11/Xlib.h>

#include <map>

// The few GTK and GObject calls that tell when GDK holds X events back (the toolkit's headers
// are not needed for the build otherwise; these are stable parts of the GTK 3 ABI).
extern "C"
{
    struct _GtkWidget;
    struct _GdkFrameClock;
    _GdkFrameClock* gtk_widget_get_frame_clock(_GtkWidget* widget);
    unsigned long g_signal_connect_data(void* instance, const char* signal, void (*handler)(),
                                        void* data, void (*destroyData)(void*, void*), int flags);
    void g_object_weak_ref(void* object, void (*notify)(void* data, void* object), void* data);
}

namespace
{
// GDK draws a window in frames: at the start of one it stops handing out X events (the frame
// clock's flush-events) and it goes on at the end (resume-events), after painting. The end can
// wait for the next refresh, up to 16 ms: meanwhile events that have arrived look like none,
// and the window is not at rest. The frame clocks of the top-level windows, and whether each is
// within a frame.
std::map<const void*, bool>& Frames()
{
    static std::map<const void*, bool> frames;
    return frames;
}

extern "C" void OnFlushEvents(void* clock, void*) { Frames()[clock] = true; }
extern "C" void OnResumeEvents(void* clock, void*) { Frames()[clock] = false; }
extern "C" void OnClockGone(void*, void* clock) { Frames().erase(clock); }

// Whether a top-level window is within a frame; starts watching the frame clocks of new ones.
bool WithinFrame()
{
    bool within = false;
    for (wxWindow* window : wxTopLevelWindows)
    {
        auto* widget = reinterpret_cast<_GtkWidget*>(window->GetHandle());
        _GdkFrameClock* clock = widget ? gtk_widget_get_frame_clock(widget) : nullptr;
        if (!clock)
            continue;
        auto found = Frames().find(clock);
        if (found == Frames().end())
        {
            Frames()[clock] = false;
            g_signal_connect_data(clock, "flush-events",
                                  reinterpret_cast<void (*)()>(OnFlushEvents), nullptr, nullptr, 0);
            g_signal_connect_data(clock, "resume-events",
                                  reinterpret_cast<void (*)()>(OnResumeEvents), nullptr, nullptr,
                                  0);
            g_object_weak_ref(clock, OnClockGone, nullptr);
        }
        else if (found->second)
            within = true;
    }
    return within;
}

bool Held()
{
    const auto* app = dynamic_cast<const SupportApp*>(wxTheApp);
    return app && app->PendingEventsHeld();
}

// Work the toolkit could do at once: a ready source (X events included), a posted event or
// deferred call that is not held, a window waiting to be deleted.
bool WorkReady()
{
    return wxTheApp->EventsPending() || (!Held() && wxTheApp->HasPendingEvents()) ||
           !wxPendingDelete.empty();
}

// One pass; true when it found something to do, or an idle handler asked for more.
bool Pass()
{
    const bool ready = WorkReady();
    // The ready sources, then the posted events, idle handlers and pending deletes once.
    wxYield();
    const bool more = wxTheApp->ProcessIdle();
    return ready || more;
}
} // namespace

void XRoundTrip()
{
    const wxDisplayInfo info = wxGetDisplayInfo();
    if (info.type == wxDisplayX11 && info.dpy)
        XSync(static_cast<Display*>(info.dpy), False);
}

bool Pump(int capMs)
{
    const wxLongLong end = wxGetLocalTimeMillis() + capMs;
    for (;;)
    {
        if (!Pass())
        {
            if (WithinFrame())
            {
                // Nothing to do until the frame ends: sleep until the toolkit has an event.
                if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
                    loop->DispatchTimeout(2);
            }
            else
            {
                XRoundTrip();
                if (!WorkReady() && !WithinFrame())
                    return true;
            }
        }
        if (wxGetLocalTimeMillis() >= end)
            return false;
    }
}

bool WaitFor(const std::function<bool()>& done, int capMs)
{
    const wxLongLong end = wxGetLocalTimeMillis() + capMs;
    for (;;)
    {
        if (done())
            return true;
        const wxLongLong left = end - wxGetLocalTimeMillis();
        if (left <= 0)
            return false;
        if (Pump(static_cast<int>(left.GetValue())))
        {
            if (done())
                return true;
            // At rest and not done: sleep until the toolkit has something (a thread's event
            // wakes it too), but not past a few milliseconds, so that what the toolkit is not
            // told of, such as another process's work, is looked at again soon.
            if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
                loop->DispatchTimeout(5);
            else
                wxMilliSleep(1);
        }
    }
}

void PumpFor(int milliseconds)
{
    const wxLongLong end = wxGetLocalTimeMillis() + milliseconds;
    do
    {
        wxTheApp->ProcessPendingEvents();
        wxYield();
        wxTheApp->ProcessIdle();
        wxMilliSleep(1);
    } while (wxGetLocalTimeMillis() < end);
    wxTheApp->ProcessPendingEvents();
}
