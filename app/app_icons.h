// The program's icon on its top-level windows, decoded from the PNGs built into the program.
#ifndef TAVREL_APP_ICONS_H
#define TAVREL_APP_ICONS_H

#include <wx/iconbndl.h>

#include <climits>

class wxTopLevelWindow;
class wxWindow;

// The largest size handed over before a window is first drawn: title bars, task bars and
// window lists draw 16 to 64 pixels. The 128 and 256 pixel sizes hold nine tenths of the
// pixels, and on X11 every pixel of the list crosses to the display server before the window
// can be mapped, so they follow once the window is on screen.
constexpr int kEarlyIconMaxSize = 64;

// The built-in icon in each size from minSize to maxSize pixels, both included.
wxIconBundle AppIconBundle(int minSize = 0, int maxSize = INT_MAX);

// Gives the window the built-in icon: the sizes up to kEarlyIconMaxSize at once, the larger
// ones added after `drawn` (a child that fills much of the window) has first been painted.
void SetAppIcons(wxTopLevelWindow* window, wxWindow* drawn);

#endif
