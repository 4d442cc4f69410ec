// The dialog in which the operator names a column and chooses its kind.
#ifndef TAVREL_LABEL_DIALOG_H
#define TAVREL_LABEL_DIALOG_H

#include "table/column_kind.h"

#include <wx/dialog.h>

class MyLabelDialog : public wxDialog
{
public:
    explicit MyLabelDialog(wxWindow* parent);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    wxString m_name;
    ColumnKind m_kind = ColumnKind::Plain;

    // Window ids of the name field; the radio buttons carry the kind values 0..3 as ids.
    static constexpr int ID_NAME_TEXT = 4;
};

#endif
