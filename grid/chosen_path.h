// Paths the operator gives: a file dialog's choice, whether picked or typed, and the table named
// on the command line.
#ifndef TAVREL_CHOSEN_PATH_H
#define TAVREL_CHOSEN_PATH_H

#include <wx/string.h>

class wxFileDialog;
class wxWindow;

// The full path a file dialog returned: its own path whenever it has one (a typed path may
// name another folder than the one on show), else its folder joined with its file name.
wxString ChosenPath(const wxString& path, const wxString& dir, const wxString& name);
wxString ChosenPath(const wxFileDialog& dialog);

// Shows a file dialog over the window, opening in the folder with the name filled in, and
// returns the path chosen (as ChosenPath gives it), or an empty string when it was cancelled.
// The dialog goes when the event loop is next idle, not on return.
wxString ChooseFile(wxWindow* parent, const wxString& title, const wxString& dir,
                    const wxString& name, const wxString& wildcard, long style);

// Joins a folder and a name with one separator; a bare name when there is no folder.
wxString JoinPath(const wxString& dir, const wxString& name);

// The folder of a full path, without a trailing separator ("/" for the root), and its name.
void SplitChosenPath(const wxString& path, wxString& dir, wxString& name);

// Splits a start-up path at its last separator: directory with the separator, then the name.
void SplitStartupPath(const wxString& path, wxString& dir, wxString& name);

// A start-up path taken from the current folder when it is relative.
wxString AbsolutePath(const wxString& path);

#endif
