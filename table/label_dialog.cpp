/*
 * Builds a dialog with a name field, one radio button per column kind, and OK and Cancel, laid out
 * in nested box sizers. No member points at the controls: TransferDataToWindow and
 * TransferDataFromWindow find them by window id and copy m_name and m_kind in and out. The toolkit
 * calls them when the dialog is initialised and when OK is pressed, so callers set the two members
 * before showing it and read them afterwards.
 */
#include "table/label_dialog.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{
const wxSize kMinimumSize(300, 220);
// Indexed by KindNumber, so the order must follow the kind numbers 0 to 3.
const char* const kKindTexts[] = {"None", "File Name", "Date", "Time"};
} // namespace

MyLabelDialog::MyLabelDialog(wxWindow* parent)
    : wxDialog(parent, -1, "Label Name", wxDefaultPosition, kMinimumSize,
               wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER, "mydialog")
{
    auto* outer = new wxBoxSizer(wxVERTICAL);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    outer->Add(inner, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    inner->Add(new wxStaticText(this, wxID_STATIC, "Name:", wxDefaultPosition, wxDefaultSize, 0,
                                "staticText"),
               0, wxALL, 5);
    // ID_NAME_TEXT is 4, outside the radio ids 0 to 3, so FindWindow can tell the field from every
    // button.
    inner->Add(new wxTextCtrl(this, ID_NAME_TEXT, "name", wxDefaultPosition, wxDefaultSize, 0,
                              wxDefaultValidator, "text"),
               0, wxEXPAND | wxALL, 5);
    inner->Add(new wxStaticText(this, wxID_STATIC, "Cell Type", wxDefaultPosition, wxDefaultSize, 0,
                                "staticText"),
               0, wxALL, 5);

    auto* kinds = new wxBoxSizer(wxHORIZONTAL);
    for (const ColumnKind kind : kAllKinds)
    {
        const int id = KindNumber(kind);
        // The Plain button carries wxRB_GROUP and starts checked, so Plain shows until
        // TransferDataToWindow checks the button for m_kind.
        const bool first = kind == ColumnKind::Plain;
        auto* radio = new wxRadioButton(this, id, kKindTexts[id], wxDefaultPosition, wxDefaultSize,
                                        first ? wxRB_GROUP : 0, wxDefaultValidator, "radioButton");
        radio->SetValue(first);
        kinds->Add(radio, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    }
    inner->Add(kinds, 0, wxEXPAND | wxALL, 5);
    // A stretchable 5 by 5 spacer takes up extra height when the dialog is enlarged.
    inner->Add(5, 5, 1, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    inner->Add(new wxStaticLine(this, wxID_STATIC, wxDefaultPosition, wxDefaultSize,
                                wxLI_HORIZONTAL, "staticLine"),
               0, wxEXPAND | wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(this, wxID_OK, "&OK", wxDefaultPosition, wxDefaultSize, 0,
                            wxDefaultValidator, "button");
    // Enter in the dialog presses OK; Escape presses Cancel, the dialog's escape button.
    ok->SetDefault();
    buttons->Add(ok, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, "&Cancel", wxDefaultPosition, wxDefaultSize, 0,
                              wxDefaultValidator, "button"),
                 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    inner->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    SetSizer(outer);
    // GTK controls are larger than the classic ones: grow to fit them, never below the
    // classic size.
    SetMinSize(kMinimumSize);
    outer->SetSizeHints(this);
    // IncTo keeps the larger value of each dimension: a best size of 280 by 260 becomes 300 by
    // 260.
    wxSize size = GetBestSize();
    size.IncTo(kMinimumSize);
    SetSize(size);
}

bool MyLabelDialog::TransferDataToWindow()
{
    if (auto* text = dynamic_cast<wxTextCtrl*>(FindWindow(ID_NAME_TEXT)))
        text->SetValue(m_name);
    // Only kinds from Plain to Time have a button; any other value leaves the radios as they were.
    if (m_kind >= ColumnKind::Plain && m_kind <= ColumnKind::Time)
        if (auto* radio = dynamic_cast<wxRadioButton*>(FindWindow(KindNumber(m_kind))))
            radio->SetValue(true);
    return true;
}

bool MyLabelDialog::TransferDataFromWindow()
{
    if (auto* text = dynamic_cast<wxTextCtrl*>(FindWindow(ID_NAME_TEXT)))
        m_name = text->GetValue();
    for (const ColumnKind kind : kAllKinds)
    {
        // The first checked button sets m_kind; if none is found checked, m_kind keeps its value.
        // Both transfers return true, so they never keep the dialog open.
        auto* radio = dynamic_cast<wxRadioButton*>(FindWindow(KindNumber(kind)));
        if (radio && radio->GetValue())
        {
            m_kind = kind;
            break;
        }
    }
    return true;
}
