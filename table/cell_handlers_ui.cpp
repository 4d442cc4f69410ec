// Cells behave by the kind of their column: file cells get a chooser, date and time cells
// expand typed digits, cells take their kind's colour, and the entry line writes the cell
// last clicked.
#include "app/TrFrame.h"
#include "app/grid_table.h"
#include "app/text_bytes.h"
#include "table/cell_rules.h"
#include "table/column_kind.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

namespace
{
wxColour ToColour(const Rgb& rgb) { return wxColour(rgb.red, rgb.green, rgb.blue); }

std::string LabelBytes(const wxGrid* grid, int col)
{
    return col >= 0 && col < grid->GetNumberCols() ? TextToBytes(grid->GetColLabelValue(col))
                                                   : std::string();
}

// Rewrites a colon-free cell of a date-or-time column in the timecode form. Returns whether
// the cell changed.
bool ExpandCell(wxGrid* grid, int row, int col)
{
    if (!IsCellInside(grid, row, col))
        return false;
    const std::optional<std::string> expanded =
        ExpandedCellText(LabelBytes(grid, col), TextToBytes(grid->GetCellValue(row, col)));
    if (!expanded)
        return false;
    grid->SetCellValue(row, col, BytesToText(*expanded));
    return true;
}
} // namespace

void TavrelFrame::ColourCellByKind(int row, int col)
{
    if (IsCellInside(m_grid, row, col))
        m_grid->SetCellTextColour(row, col,
                                  ToColour(KindColour(KindOfLabel(LabelBytes(m_grid, col)))));
}

void TavrelFrame::OnCellLeftDClick(wxGridEvent& event)
{
    g_clickedCol = event.GetCol();
    g_clickedRow = event.GetRow();

    const wxString text = SafeCellValue(m_grid, g_clickedRow, g_clickedCol);
    if (!text.empty())
    {
        m_entry->SetValue(text);
    }
    else if (IsCellInside(m_grid, g_clickedRow, g_clickedCol) &&
             IsFileColumn(LabelBytes(m_grid, g_clickedCol)))
    {
        wxFileDialog chooser(this, "Chose Files", m_cellFileDir, "", "*.*", wxFD_OPEN,
                             wxDefaultPosition, wxDefaultSize, "filedlg");
        if (chooser.ShowModal() == wxID_OK)
        {
            m_cellFileDir = chooser.GetDirectory();
            const wxString path =
                wxFileName(chooser.GetDirectory(), chooser.GetFilename()).GetFullPath();
            m_grid->SetCellValue(g_clickedRow, g_clickedCol,
                                 BytesToText(WithoutLineBreaks(TextToBytes(path))));
            m_grid->SetCellTextColour(g_clickedRow, g_clickedCol, *wxRED);
            MarkModified();
        }
    }
    event.Skip();
}

void TavrelFrame::OnSelectCell(wxGridEvent& event)
{
    const int row = event.GetRow();
    const int col = event.GetCol();
    if (ExpandCell(m_grid, row, col))
        m_entry->SetValue("");
    if (m_grid->GetGridCursorRow() != -1 && m_grid->GetGridCursorCol() != -1 && row != -1 &&
        col != -1)
        m_entry->SetValue(SafeCellValue(m_grid, row, col));
    event.Skip();
}

void TavrelFrame::OnCellChange(wxGridEvent& event)
{
    const int row = event.GetRow();
    const int col = event.GetCol();
    if (IsCellInside(m_grid, row, col))
    {
        // A typed line break would break the table file's line structure.
        const wxString typed = m_grid->GetCellValue(row, col);
        const std::string clean = WithoutLineBreaks(TextToBytes(typed));
        if (clean != TextToBytes(typed))
            m_grid->SetCellValue(row, col, BytesToText(clean));
    }
    if (ExpandCell(m_grid, row, col))
        m_entry->SetValue("");
    MarkModified();
    event.Skip();
}

void TavrelFrame::OnEditorHidden(wxGridEvent& event)
{
    ColourCellByKind(event.GetRow(), event.GetCol());
    event.Skip();
}

void TavrelFrame::OnEnter(wxCommandEvent&)
{
    const int row = g_clickedRow;
    const int col = g_clickedCol;
    if (!SafeCellValue(m_grid, row, col).empty())
    {
        const ColumnKind kind = KindOfLabel(LabelBytes(m_grid, col));
        const std::string text = EntryText(kind, TextToBytes(m_entry->GetValue()));
        m_grid->SetCellTextColour(row, col, ToColour(KindColour(kind)));
        m_grid->SetCellValue(row, col, BytesToText(text));
        m_entry->SetValue("");
    }
    MarkModified();
}
