// What the handlers of every subsystem ask of the main window, so that none of them needs to
// know the window itself.
#ifndef TAVREL_GRID_WINDOW_SERVICES_H
#define TAVREL_GRID_WINDOW_SERVICES_H

class wxMenu;
class wxPoint;
class wxString;
class wxWindow;

class WindowServices
{
public:
    // The main window: the parent of the dialogs the handlers open, and what Exit closes.
    virtual wxWindow* MainWindow() = 0;
    // Shows a popup menu at a point of the screen and returns once it is closed.
    virtual void ShowPopupMenu(wxMenu& menu, const wxPoint& screenPoint) = 0;
    // Whether a check item of the menu bar (a View toggle) is checked.
    virtual bool IsChecked(int id) = 0;
    // Redraws the cell checks after texts or labels changed.
    virtual void RefreshChecks() = 0;
    // Explains a cell on the status line.
    virtual void UpdateStatusLine(int row, int col) = 0;
    // Puts a short note on the status line, in place of what it says until the cursor moves.
    virtual void ShowStatusNote(const wxString& note) = 0;

protected:
    ~WindowServices() = default;
};

#endif
