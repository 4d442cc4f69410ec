/*
 * Drives real mouse and keyboard input through the X server for GUI tests and waits until the
 * server has processed each input before the test goes on. The constructor opens its own display
 * connection, asks the XInput 2 extension for raw input events on the root window, records where
 * the pointer is, and raises the application's top window. Each input method fakes events with
 * XTest and notes the last raw event type and detail it expects. Settle then reads the connection
 * until that raw event arrives or two seconds pass, and pumps wx events. The mouse methods and
 * Char do nothing when no display could be opened.
 */
#include "x_input.h"

#include "support/settle.h"

#include <wx/app.h>
#include <wx/time.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cstdio>
#include <cstdlib>

#include <poll.h>

namespace
{
// GTK turns a second press within this time and distance of the first into a double click
// (gtk-double-click-time is 400 ms and gtk-double-click-distance 5 pixels by default).
constexpr int kDoubleClickMs = 500;
// Button compares the distance on each axis separately, so a press 5 pixels right and 5 pixels
// down still counts as the same spot.
constexpr int kDoubleClickDistance = 5;
// How long the server may take to pass input on before the test goes on regardless.
constexpr int kInputCapMs = 2000;

// Maps wx button ids to X core button numbers; left and any other value give button 1.
unsigned int XButton(int button)
{
    switch (button)
    {
    case wxMOUSE_BTN_MIDDLE:
        return 2;
    case wxMOUSE_BTN_RIGHT:
        return 3;
    default:
        return 1;
    }
}

// Maps the wx key codes the tests use to key symbols; any other code gives NoSymbol.
KeySym ToKeySym(int key)
{
    switch (key)
    {
    case WXK_RETURN:
        return XK_Return;
    case WXK_ESCAPE:
        return XK_Escape;
    case WXK_TAB:
        return XK_Tab;
    case WXK_BACK:
        return XK_BackSpace;
    case WXK_DELETE:
        return XK_Delete;
    case WXK_SPACE:
        return XK_space;
    case WXK_LEFT:
        return XK_Left;
    case WXK_RIGHT:
        return XK_Right;
    case WXK_UP:
        return XK_Up;
    case WXK_DOWN:
        return XK_Down;
    case WXK_HOME:
        return XK_Home;
    case WXK_END:
        return XK_End;
    case WXK_F1:
        return XK_F1;
    case WXK_F2:
        return XK_F2;
    case WXK_F3:
        return XK_F3;
    case WXK_F6:
        return XK_F6;
    default:
        // Printable ASCII: the Latin-1 key symbols have the characters' own codes.
        return key > 0x20 && key < 0x7f ? static_cast<KeySym>(key) : NoSymbol;
    }
}
} // namespace

XInput::XInput() : m_display(XOpenDisplay(nullptr))
{
    if (m_display)
    {
        // Raw events come to every client that asks for them on the root window (XInput 2.1),
        // at the moment the server processes the input, before it delivers the events made
        // from it to the windows.
        int event = 0, error = 0;
        // These announce the XInput version this client speaks; XIQueryVersion fails when the
        // server cannot offer 2.x.
        int major = 2, minor = 2;
        if (XQueryExtension(m_display, "XInputExtension", &m_xiOpcode, &event, &error) &&
            XIQueryVersion(m_display, &major, &minor) == Success)
        {
            // Zero-filled and sized for every XI event type, so only the five bits set below
            // select anything.
            unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
            XIEventMask mask;
            // Master devices cover both the XTest devices and the real ones, so faked input
            // produces raw events here.
            mask.deviceid = XIAllMasterDevices;
            mask.mask_len = sizeof bits;
            mask.mask = bits;
            XISetMask(bits, XI_RawKeyPress);
            XISetMask(bits, XI_RawKeyRelease);
            XISetMask(bits, XI_RawButtonPress);
            XISetMask(bits, XI_RawButtonRelease);
            XISetMask(bits, XI_RawMotion);
            XISelectEvents(m_display, DefaultRootWindow(m_display), &mask, 1);
        }
        else
            m_xiOpcode = -1;
        Window root, child;
        int x = 0, y = 0, wx = 0, wy = 0;
        unsigned int buttons = 0;
        // The starting position lets MouseMove skip a motion to the point the pointer is already
        // on.
        XQueryPointer(m_display, DefaultRootWindow(m_display), &root, &child, &x, &y, &wx, &wy,
                      &buttons);
        m_pointer = wxPoint(x, y);
        // Syncing puts the event selection in force before the first faked input, so its raw event
        // cannot be missed.
        XSync(m_display, False);
    }
    // The window is raised so that keyboard input reaches the application under test.
    wxWindow* window = wxGetActiveWindow();
    if (!window || !window->IsTopLevel())
        window = wxTheApp->GetTopWindow();
    // Without a window manager GTK gives a presented window the X input focus itself.
    if (auto* top = dynamic_cast<wxTopLevelWindow*>(window))
        top->Raise();
    Pump();
}

XInput::~XInput()
{
    if (m_display)
        XCloseDisplay(m_display);
}

void XInput::Settle()
{
    if (!m_display)
        return;
    // Flushing sends the requests XTest queued; without it, the awaited raw event could never
    // come.
    XFlush(m_display);
    if (m_xiOpcode >= 0 && m_awaitedType != 0)
    {
        // The deadline is absolute, so the time spent handling unrelated events counts against the
        // two seconds.
        const wxLongLong end = wxGetLocalTimeMillis() + kInputCapMs;
        bool seen = false;
        while (!seen)
        {
            // When nothing is queued, the loop sleeps on the connection's socket for the time left
            // rather than spinning; XPending then reads whatever arrived.
            if (!XPending(m_display))
            {
                const wxLongLong left = end - wxGetLocalTimeMillis();
                if (left <= 0)
                {
                    std::fprintf(stderr, "XInput: the X server did not report input %d/%d\n",
                                 m_awaitedType, m_awaitedDetail);
                    break;
                }
                pollfd fd = {ConnectionNumber(m_display), POLLIN, 0};
                ::poll(&fd, 1, static_cast<int>(left.GetValue()));
                continue;
            }
            XEvent event;
            // Events that are not this extension's raw events are taken off the queue and passed
            // over.
            XNextEvent(m_display, &event);
            XGenericEventCookie* cookie = &event.xcookie;
            if (cookie->type == GenericEvent && cookie->extension == m_xiOpcode &&
                XGetEventData(m_display, cookie))
            {
                const auto* raw = static_cast<const XIRawEvent*>(cookie->data);
                // Motion is matched by type alone; key and button events must also carry the same
                // keycode or button number.
                seen = cookie->evtype == m_awaitedType &&
                       (m_awaitedType == XI_RawMotion || raw->detail == m_awaitedDetail);
                XFreeEventData(m_display, cookie);
            }
        }
    }
    else
        XSync(m_display, False);
    // Clearing the expectation makes a later Settle with no new input return after a plain XSync.
    m_awaitedType = 0;
    Pump();
}

void XInput::MouseMove(const wxPoint& point)
{
    if (!m_display)
        return;
    // A move to where the pointer is makes no event to wait for.
    if (point != m_pointer)
    {
        // Screen -1 tells XTest to use the screen the pointer is currently on.
        XTestFakeMotionEvent(m_display, -1, point.x, point.y, CurrentTime);
        m_awaitedType = XI_RawMotion;
        m_pointer = point;
    }
    Settle();
}

void XInput::Button(int button, bool down)
{
    if (!m_display)
        return;
    if (down)
    {
        // When this press comes within 500 ms and 5 pixels of the previous one, the method sleeps
        // out the rest of the 500 ms so the two are not joined into a double click; for example, a
        // press 120 ms after the last one at the same spot waits 380 ms.
        const wxLongLong now = wxGetLocalTimeMillis();
        const wxPoint moved = m_pointer - m_pressedAt;
        if (std::abs(moved.x) <= kDoubleClickDistance &&
            std::abs(moved.y) <= kDoubleClickDistance && now - m_pressedTime < kDoubleClickMs)
            wxMilliSleep(
                static_cast<unsigned long>((m_pressedTime + kDoubleClickMs - now).GetValue()));
        m_pressedAt = m_pointer;
        m_pressedTime = wxGetLocalTimeMillis();
    }
    XTestFakeButtonEvent(m_display, XButton(button), down ? True : False, CurrentTime);
    // Button only records what to wait for; its callers call Settle once.
    m_awaitedType = down ? XI_RawButtonPress : XI_RawButtonRelease;
    m_awaitedDetail = static_cast<int>(XButton(button));
}

void XInput::MouseDown(int button)
{
    Button(button, true);
    Settle();
}

void XInput::MouseUp(int button)
{
    Button(button, false);
    Settle();
}

void XInput::MouseClick(int button)
{
    Button(button, true);
    // The server processes input in order, so seeing the release's raw event means the press was
    // handled too.
    Button(button, false);
    Settle();
}

void XInput::Key(unsigned long keysym, bool down)
{
    const KeyCode code = XKeysymToKeycode(m_display, keysym);
    // Keycode 0 means no key on the current keymap produces the symbol; nothing is sent and the
    // awaited event stays as it was.
    if (code == 0)
        return;
    XTestFakeKeyEvent(m_display, code, down ? True : False, CurrentTime);
    m_awaitedType = down ? XI_RawKeyPress : XI_RawKeyRelease;
    m_awaitedDetail = code;
}

void XInput::Char(int key, int modifiers)
{
    if (!m_display)
        return;
    const KeySym sym = ToKeySym(key);
    const KeyCode code = XKeysymToKeycode(m_display, sym);
    // A character on the shifted level of its key ('A', '"') needs Shift.
    if (code != 0 && XkbKeycodeToKeysym(m_display, code, 0, 0) != sym &&
        XkbKeycodeToKeysym(m_display, code, 0, 1) == sym)
        modifiers |= wxMOD_SHIFT;
    const struct
    {
        int modifier;
        KeySym sym;
    } held[] = {{wxMOD_CONTROL, XK_Control_L}, {wxMOD_SHIFT, XK_Shift_L}, {wxMOD_ALT, XK_Alt_L}};
    // Modifiers go down in the order Control, Shift, Alt before the key and come up in that same
    // order after it.
    for (const auto& h : held)
        if (modifiers & h.modifier)
            Key(h.sym, true);
    Key(sym, true);
    Key(sym, false);
    for (const auto& h : held)
        if (modifiers & h.modifier)
            Key(h.sym, false);
    // Settle waits for the last key event faked here; because input is processed in order, the
    // earlier ones are done as well.
    Settle();
}
