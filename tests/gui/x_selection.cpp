/*
 * Opens a display connection of its own, reads the CLIPBOARD selection's owner, then closes that
 * connection again.
 */
#include "x_selection.h"

#include <X11/Xlib.h>

unsigned long ClipboardOwnerOnServer()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 0;
    const Window owner = XGetSelectionOwner(display, XInternAtom(display, "CLIPBOARD", False));
    XCloseDisplay(display);
    return owner;
}
