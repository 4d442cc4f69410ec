// Keys and mouse buttons through the X server, as the operator's own: the XTest extension makes
// the server send them to the toolkit, which hands them to the window under the pointer or the
// focused control. The same input path as wxUIActionSimulator, whose X11 version sleeps 20 ms
// after every key or button and 50 ms when created, and still cannot know that the server has
// passed the input on. This one watches for the server's raw input events (XInput 2) to learn
// that it has, then pumps until the window has handled what the input caused.
#ifndef TAVREL_GUI_X_INPUT_H
#define TAVREL_GUI_X_INPUT_H

#include <wx/defs.h>
#include <wx/gdicmn.h>
#include <wx/longlong.h>
#include <wx/mousestate.h>

struct _XDisplay;

class XInput
{
public:
    // Gives the active top-level window, if there is one, the X input focus, as
    // wxUIActionSimulator does, so keys reach it wherever the pointer is.
    XInput();
    ~XInput();
    XInput(const XInput&) = delete;
    XInput& operator=(const XInput&) = delete;

    // Screen coordinates, as for wxUIActionSimulator.
    void MouseMove(const wxPoint& point);
    void MouseDown(int button = wxMOUSE_BTN_LEFT);
    void MouseUp(int button = wxMOUSE_BTN_LEFT);
    void MouseClick(int button = wxMOUSE_BTN_LEFT);

    // A key pressed and released with the modifiers (wxMOD_CONTROL, wxMOD_SHIFT, wxMOD_ALT)
    // held: a character ('a', '1') or a wx key code (WXK_RETURN, WXK_ESCAPE, ...). Characters
    // that need Shift get it, as they do on a keyboard.
    void Char(int key, int modifiers = wxMOD_NONE);

private:
    void Button(int button, bool down);
    void Key(unsigned long keysym, bool down);
    // Waits until the server has passed on the last input sent, then pumps until the window
    // settles.
    void Settle();

    _XDisplay* m_display = nullptr;
    int m_xiOpcode = -1;
    // The raw event the last input sent makes the server report, to be waited for.
    int m_awaitedType = 0;
    int m_awaitedDetail = 0;
    wxPoint m_pointer;
    // The last button press, to keep two presses on one spot apart by more than the time in
    // which the toolkit would make them a double click.
    wxPoint m_pressedAt = wxPoint(-1000, -1000);
    wxLongLong m_pressedTime = 0;
};

#endif
