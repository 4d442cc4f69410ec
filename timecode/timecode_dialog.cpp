/*
 * Builds four wrapping spin controls and an Increment/Decrement radio pair, with OK and Cancel
 * beneath, all in nested box sizers. When OK closes the dialog, wxDialog's default handling calls
 * TransferDataFromWindow, which copies the spin values and the direction into the public fields.
 * Offset then packs those fields into a TimeCodeOffset. Offset reads only the fields, so before
 * any transfer it gives a zero offset that increments.
 */
#include "timecode/timecode_dialog.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

namespace
{
// The dialog starts no smaller than this, and SetMinSize keeps the user from shrinking it below
// this size.
const wxSize kMinimumSize(340, 160);
const wxSize kSpinMinimumSize(45, 20);

struct SpinSpec
{
    int id;
    int max;
    const char* unit;
};
// Each maximum is the top value of its field at 30 frames and 24 hours. With wxSP_WRAP, stepping
// past the maximum returns to 0.
const SpinSpec kSpins[] = {{ID_SPIN_HOURS, 23, "(H)"},
                           {ID_SPIN_MINUTES, 59, "(M)"},
                           {ID_SPIN_SECONDS, 59, "(S)"},
                           {ID_SPIN_FRAMES, 29, "(F)"}};

// Finds the spin by id. A missing window, or one that is not a wxSpinCtrl, reads as 0.
int SpinValue(wxWindow* dialog, int id)
{
    auto* spin = dynamic_cast<wxSpinCtrl*>(dialog->FindWindow(id));
    return spin ? spin->GetValue() : 0;
}
} // namespace

// The table is empty, so OK and Cancel use wxDialog's default handlers.
wxBEGIN_EVENT_TABLE(TimeCodeDialog, wxDialog)
wxEND_EVENT_TABLE()

TimeCodeDialog::TimeCodeDialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Offset Timecode", wxDefaultPosition, kMinimumSize,
               wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER, "mydialog")
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* fields = new wxBoxSizer(wxHORIZONTAL);
    auto* direction = new wxBoxSizer(wxHORIZONTAL);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    column->Add(fields, 0, wxEXPAND | wxALL, 5);
    column->Add(direction, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    const int itemFlags = wxALL | wxALIGN_CENTER_VERTICAL;

    // The spin controls are created before their unit labels, as the tab order expects.
    wxSpinCtrl* spins[4];
    for (int i = 0; i < 4; ++i)
    {
        spins[i] = new wxSpinCtrl(this, kSpins[i].id, "0", wxDefaultPosition, wxDefaultSize,
                                  wxSP_ARROW_KEYS | wxSP_WRAP, 0, kSpins[i].max, 0, "wxSpinCtrl");
        // GTK spin controls need more room than the classic 45 x 20; that stays the minimum.
        wxSize spinSize = spins[i]->GetBestSize();
        // IncTo keeps the larger value in each dimension, so a best size of 60 x 18 becomes 60 x
        // 20.
        spinSize.IncTo(kSpinMinimumSize);
        spins[i]->SetMinSize(spinSize);
    }
    for (int i = 0; i < 4; ++i)
    {
        fields->Add(spins[i], 0, itemFlags, 5);
        fields->Add(new wxStaticText(this, wxID_STATIC, kSpins[i].unit, wxDefaultPosition,
                                     wxDefaultSize, 0, "staticText"),
                    0, itemFlags, 5);
    }

    auto* increment =
        new wxRadioButton(this, ID_RADIO_INCREMENT, "Increment", wxDefaultPosition, wxDefaultSize,
                          wxRB_GROUP, wxDefaultValidator, "radioButton");
    // wxRB_GROUP starts the group, so selecting one button clears the other. Increment starts
    // selected, which matches TimeCodeOffset's default.
    increment->SetValue(true);
    auto* decrement = new wxRadioButton(this, ID_RADIO_DECREMENT, "Decrement", wxDefaultPosition,
                                        wxDefaultSize, 0, wxDefaultValidator, "radioButton");
    decrement->SetValue(false);
    direction->Add(increment, 0, itemFlags, 5);
    direction->Add(decrement, 0, itemFlags, 5);

    auto* ok = new wxButton(this, wxID_OK, "&OK", wxDefaultPosition, wxDefaultSize, 0,
                            wxDefaultValidator, "button");
    // Enter in the dialog presses OK; Escape presses Cancel, the dialog's escape button.
    ok->SetDefault();
    buttons->Add(ok, 0, itemFlags, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, "&Cancel", wxDefaultPosition, wxDefaultSize, 0,
                              wxDefaultValidator, "button"),
                 0, itemFlags, 5);

    SetSizer(column);
    SetMinSize(kMinimumSize);
    // The dialog is first fitted to the sizer's needs, then grown to at least 340 x 160 where the
    // content is smaller.
    column->SetSizeHints(this);
    wxSize size = GetBestSize();
    size.IncTo(kMinimumSize);
    SetSize(size);
}

bool TimeCodeDialog::TransferDataFromWindow()
{
    // Each field is overwritten only when a transfer runs, so after Cancel they keep their earlier
    // values.
    m_hours = SpinValue(this, ID_SPIN_HOURS);
    m_minutes = SpinValue(this, ID_SPIN_MINUTES);
    m_seconds = SpinValue(this, ID_SPIN_SECONDS);
    m_frames = SpinValue(this, ID_SPIN_FRAMES);
    auto* increment = dynamic_cast<wxRadioButton*>(FindWindow(ID_RADIO_INCREMENT));
    // A missing Increment button reads as Decrement.
    m_increment = increment && increment->GetValue();
    return true;
}

TimeCodeOffset TimeCodeDialog::Offset() const
{
    TimeCodeOffset offset;
    offset.hours = m_hours;
    offset.minutes = m_minutes;
    offset.seconds = m_seconds;
    offset.frames = m_frames;
    offset.increment = m_increment;
    return offset;
}
