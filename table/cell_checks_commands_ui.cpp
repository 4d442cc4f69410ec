// The frame's side of the cell checks: redrawing after changes and the status line.
#include "app/TrFrame.h"
#include "grid/grid_table.h"
#include "grid/text_bytes.h"
#include "files/stored_area_ui.h"
#include "table/cell_checks_ui.h"
#include "grid/cue_grid.h"

#include <wx/stattext.h>

void TavrelFrame::RefreshChecks()
{
    m_storedArea->Forget();
    static_cast<CueGrid*>(m_grid)->ForgetCachedAttr();
    m_grid->Refresh();
}

void TavrelFrame::UpdateStatusLine(int row, int col)
{
    wxString line;
    if (IsCellInside(m_grid, row, col))
    {
        FileState file = FileState::Unknown;
        CheckCell(m_grid, *m_fileChecks, TextToBytes(m_document.Folder()), row, col, &file);
        line = BytesToText(StatusLine(TextToBytes(m_grid->GetColLabelValue(col)),
                                      TextToBytes(m_grid->GetCellValue(row, col)), file));
        // A cell the save leaves out says so first: nothing else about it reaches the files.
        const std::string outside = m_storedArea->Explain(row, col);
        if (!outside.empty())
            line = BytesToText(outside) + (line.empty() ? wxString() : "  -  " + line);
    }
    if (m_status->GetLabel() != line)
        m_status->SetLabel(line);
}

wxString TavrelFrame::StatusText() const { return m_status->GetLabel(); }
