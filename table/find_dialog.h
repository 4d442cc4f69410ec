// The modeless Find and Replace dialog: what to find, what to put in its place, how to compare,
// and the buttons that search and replace. It only collects what the operator asks for; the
// buttons' commands are bound by whoever acts on them (FindCommands), and it stays open while the
// operator works in the grid.
#ifndef TAVREL_FIND_DIALOG_H
#define TAVREL_FIND_DIALOG_H

#include <wx/dialog.h>

class wxCheckBox;
class wxSizer;
class wxStaticText;
class wxTextCtrl;

class FindDialog : public wxDialog
{
public:
    explicit FindDialog(wxWindow* parent);

    // Find alone, or Find and Replace: the replace field and buttons show in the second only.
    void ShowMode(bool replace);
    bool IsReplaceMode() const { return m_replaceMode; }
    // Gives the search field the focus with its text selected, ready to be typed over.
    void FocusFindText();

    wxString FindText() const;
    wxString ReplaceText() const;
    bool MatchCase() const;
    bool WholeCell() const;

    // The line under the buttons: what the last search or replacement came to.
    void ShowNote(const wxString& note);
    wxString Note() const;

    // Window ids of the fields, whose Enter (wxEVT_TEXT_ENTER) stands for Find Next. The buttons
    // carry the ids of their commands: ID_FIND_NEXT, ID_FIND_PREVIOUS, wxID_REPLACE,
    // wxID_REPLACE_ALL, and wxID_CANCEL for Close, which Escape presses.
    static constexpr int ID_FIND_TEXT = 10;
    static constexpr int ID_REPLACE_TEXT = 11;
    static constexpr int ID_MATCH_CASE = 12;
    static constexpr int ID_WHOLE_CELL = 13;

private:
    wxTextCtrl* m_find = nullptr;
    wxTextCtrl* m_replace = nullptr;
    wxStaticText* m_replaceLabel = nullptr;
    wxCheckBox* m_matchCase = nullptr;
    wxCheckBox* m_wholeCell = nullptr;
    wxSizer* m_replaceButtons = nullptr;
    wxStaticText* m_note = nullptr;
    bool m_replaceMode = true;
};

#endif
