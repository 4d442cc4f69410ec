#include "table/find_dialog.h"

#include "grid/ids.h"

#include <wx/accel.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <iterator>

namespace
{
constexpr int kFieldWidth = 280;
} // namespace

FindDialog::FindDialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Find", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER, "findDialog")
{
    auto* column = new wxBoxSizer(wxVERTICAL);

    auto* fields = new wxFlexGridSizer(2, 5, 5);
    fields->AddGrowableCol(1);
    fields->Add(new wxStaticText(this, wxID_STATIC, "&Find what:"), 0, wxALIGN_CENTER_VERTICAL);
    // Enter in either field reaches the dialog's owner only with wxTE_PROCESS_ENTER; GTK would
    // not hand it to the default button.
    m_find = new wxTextCtrl(this, ID_FIND_TEXT, "", wxDefaultPosition, wxSize(kFieldWidth, -1),
                            wxTE_PROCESS_ENTER);
    fields->Add(m_find, 1, wxEXPAND);
    m_replaceLabel = new wxStaticText(this, wxID_STATIC, "Replace wi&th:");
    fields->Add(m_replaceLabel, 0, wxALIGN_CENTER_VERTICAL);
    m_replace = new wxTextCtrl(this, ID_REPLACE_TEXT, "", wxDefaultPosition,
                               wxSize(kFieldWidth, -1), wxTE_PROCESS_ENTER);
    fields->Add(m_replace, 1, wxEXPAND);
    column->Add(fields, 0, wxEXPAND | wxALL, 8);

    auto* options = new wxBoxSizer(wxHORIZONTAL);
    m_matchCase = new wxCheckBox(this, ID_MATCH_CASE, "Match &case");
    m_wholeCell = new wxCheckBox(this, ID_WHOLE_CELL, "&Whole cell");
    options->Add(m_matchCase, 0, wxRIGHT, 12);
    options->Add(m_wholeCell, 0);
    column->Add(options, 0, wxLEFT | wxRIGHT | wxBOTTOM, 8);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* findNext = new wxButton(this, ID_FIND_NEXT, "Find &Next");
    // Enter in either field searches on, as this button does.
    findNext->SetDefault();
    buttons->Add(findNext, 0, wxRIGHT, 5);
    buttons->Add(new wxButton(this, ID_FIND_PREVIOUS, "Find &Previous"), 0, wxRIGHT, 5);
    m_replaceButtons = new wxBoxSizer(wxHORIZONTAL);
    m_replaceButtons->Add(new wxButton(this, wxID_REPLACE, "&Replace"), 0, wxRIGHT, 5);
    m_replaceButtons->Add(new wxButton(this, wxID_REPLACE_ALL, "Replace &All"), 0, wxRIGHT, 5);
    buttons->Add(m_replaceButtons, 0);
    // Escape presses the Cancel button, which closes the dialog.
    buttons->Add(new wxButton(this, wxID_CANCEL, "Close"), 0);
    column->Add(buttons, 0, wxLEFT | wxRIGHT | wxBOTTOM, 8);

    m_note = new wxStaticText(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                              wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
    column->Add(m_note, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);

    // The main window's search keys work here too, where the focus stays between searches.
    const wxAcceleratorEntry keys[] = {{wxACCEL_NORMAL, WXK_F3, ID_FIND_NEXT},
                                       {wxACCEL_SHIFT, WXK_F3, ID_FIND_PREVIOUS}};
    SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(std::size(keys)), keys));

    SetSizer(column);
    ShowMode(false);
}

void FindDialog::ShowMode(bool replace)
{
    if (replace == m_replaceMode)
        return;
    m_replaceMode = replace;
    SetTitle(replace ? "Find and Replace" : "Find");
    m_replaceLabel->Show(replace);
    m_replace->Show(replace);
    GetSizer()->Show(m_replaceButtons, replace, true);
    // The dialog takes the size its controls need in this mode, and never less.
    GetSizer()->SetSizeHints(this);
    Layout();
}

void FindDialog::FocusFindText()
{
    m_find->SetFocus();
    m_find->SelectAll();
}

wxString FindDialog::FindText() const { return m_find->GetValue(); }

wxString FindDialog::ReplaceText() const { return m_replace->GetValue(); }

bool FindDialog::MatchCase() const { return m_matchCase->GetValue(); }

bool FindDialog::WholeCell() const { return m_wholeCell->GetValue(); }

void FindDialog::ShowNote(const wxString& note)
{
    // As text: an & in a searched text is no mnemonic.
    if (m_note->GetLabelText() != note)
        m_note->SetLabelText(note);
}

wxString FindDialog::Note() const { return m_note->GetLabelText(); }
