#include "table/cell_handlers_ui.h"

#include "grid/chosen_path.h"
#include "grid/clicked_cell.h"
#include "grid/cue_grid.h"
#include "grid/document.h"
#include "grid/entry_line.h"
#include "grid/grid_table.h"
#include "grid/table_change.h"
#include "grid/text_bytes.h"
#include "grid/window_services.h"
#include "table/cell_rules.h"
#include "table/column_kind.h"
#include "table/kind_colours_ui.h"

#include <wx/filedlg.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

namespace
{
// Rewrites a colon-free cell of a date-or-time column in the timecode form. Returns whether
// the cell changed.
bool ExpandCell(wxGrid* grid, int row, int col)
{
    if (!IsCellInside(grid, row, col))
        return false;
    const std::optional<std::string> expanded =
        ExpandedCellText(LabelKinds(grid, col), TextToBytes(grid->GetCellValue(row, col)));
    if (!expanded)
        return false;
    grid->SetCellValue(row, col, BytesToText(*expanded));
    return true;
}
} // namespace

CellHandlers::CellHandlers(Document& document, wxGrid* grid, EntryLine& entry,
                           WindowServices& window, CtrlClick ctrlClick)
    : m_document(document), m_grid(grid), m_entry(entry), m_window(window),
      m_ctrlClick(std::move(ctrlClick))
{
}

void CellHandlers::ColourCellByKind(int row, int col)
{
    if (IsCellInside(m_grid, row, col))
        SetOwnTextColour(m_grid, row, col,
                         ToColour(KindColour(KindOfLabel(LabelKinds(m_grid, col)))));
}

void CellHandlers::OnCellLeftClick(wxGridEvent& event)
{
    g_clickedCol = event.GetCol();
    g_clickedRow = event.GetRow();
    if (!event.ControlDown())
    {
        event.Skip();
        return;
    }
    // With Ctrl held the grid keeps its cursor and selection, so a block chosen first can be
    // worked on.
    m_ctrlClick(event);
}

void CellHandlers::OnCellLeftDClick(wxGridEvent& event)
{
    g_clickedCol = event.GetCol();
    g_clickedRow = event.GetRow();

    const wxString text = SafeCellValue(m_grid, g_clickedRow, g_clickedCol);
    if (!text.empty())
    {
        m_entry.Show(text);
    }
    else if (IsCellInside(m_grid, g_clickedRow, g_clickedCol) &&
             IsFileColumn(LabelKinds(m_grid, g_clickedCol)))
    {
        ChooseFileFor(g_clickedRow, g_clickedCol);
    }
    event.Skip();
}

bool CellHandlers::CursorInFileColumn() const
{
    const int row = m_grid->GetGridCursorRow();
    const int col = m_grid->GetGridCursorCol();
    return IsCellInside(m_grid, row, col) && IsFileColumn(LabelKinds(m_grid, col));
}

void CellHandlers::OnChooseFile(wxCommandEvent&)
{
    CommitCellEdit(m_grid);
    // The key reaches here in any column; the menu item is off outside a file column. Asked
    // for by name, a file replaces the cell's text too (one undo step brings it back).
    if (CursorInFileColumn())
        ChooseFileFor(m_grid->GetGridCursorRow(), m_grid->GetGridCursorCol());
}

void CellHandlers::OnUpdateChooseFile(wxUpdateUIEvent& event)
{
    event.Enable(CursorInFileColumn());
}

void CellHandlers::ChooseFileFor(int row, int col)
{
    // "*" shows every file: GTK takes "*.*" literally and hides names without a dot.
    const wxString path =
        ChooseFile(m_window.MainWindow(), "Chose Files", m_cellFileDir, "", "*", wxFD_OPEN);
    if (path.empty())
        return;
    wxString name;
    SplitChosenPath(path, m_cellFileDir, name);
    ChangeRecorder recorder(m_grid);
    recorder.SetText(row, col, WithoutLineBreaks(TextToBytes(path)));
    recorder.SetColour(row, col, ToColour(KindColour(ColumnKind::File)));
    m_document.Change(recorder.Take(), "Choose File");
}

void CellHandlers::OnSelectCell(wxGridEvent& event)
{
    const int row = event.GetRow();
    const int col = event.GetCol();
    // Digits alone in a date or time cell (as another program may have written them) take the
    // timecode form when the cell is selected: a change like any other. An empty cell stays
    // empty: moving the cursor never writes into the table.
    // Only a date or time column's text is read, and not copied for the test of emptiness: the
    // cursor may come to a text of any length.
    if (IsCellInside(m_grid, row, col) && IsDateOrTimeColumn(LabelKinds(m_grid, col)) &&
        !m_grid->GetTable()->IsEmptyCell(row, col))
        if (const std::optional<std::string> expanded = ExpandedCellText(
                LabelKinds(m_grid, col), TextToBytes(m_grid->GetCellValue(row, col))))
        {
            ChangeRecorder recorder(m_grid);
            recorder.SetText(row, col, *expanded);
            m_document.Change(recorder.Take(), "Expand Timecode");
        }
    if (m_grid->GetGridCursorRow() != -1 && m_grid->GetGridCursorCol() != -1 && row != -1 &&
        col != -1)
        m_entry.Show(SafeCellValue(m_grid, row, col));
    m_window.UpdateStatusLine(row, col);
    event.Skip();
}

void CellHandlers::OnEditorShown(wxGridEvent& event)
{
    m_edit.row = event.GetRow();
    m_edit.col = event.GetCol();
    m_edit.text = TextToBytes(SafeCellValue(m_grid, m_edit.row, m_edit.col));
    m_edit.colour = OwnTextColour(m_grid, m_edit.row, m_edit.col);
    event.Skip();
}

void CellHandlers::OnCellChange(wxGridEvent& event)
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
    ExpandCell(m_grid, row, col);

    // One undo step for the edit with its expansion and the colour its closing gave. An edit
    // that left the cell as it was still counts as a change.
    TableChange change;
    if (IsCellInside(m_grid, row, col))
    {
        const bool fromEditor = row == m_edit.row && col == m_edit.col;
        const std::string before = fromEditor ? m_edit.text : TextToBytes(event.GetString());
        const std::string after = TextToBytes(m_grid->GetCellValue(row, col));
        if (before != after)
            change.cells.push_back({row, col, CellText(before)});
        const wxColour colour = OwnTextColour(m_grid, row, col);
        if (fromEditor && colour != m_edit.colour)
            change.colours.push_back({row, col, m_edit.colour, colour});
    }
    m_edit.row = m_edit.col = -1;
    m_document.Change(std::move(change), "Edit Cell");
    // The entry line shows the cell's text as it now stands.
    m_entry.Show(SafeCellValue(m_grid, row, col));
    event.Skip();
}

void CellHandlers::OnEditorHidden(wxGridEvent& event)
{
    ColourCellByKind(event.GetRow(), event.GetCol());
    event.Skip();
}

void CellHandlers::OnEnter(wxCommandEvent&)
{
    // The entry line edits the cell on show: the cursor cell, however the cursor got there.
    CommitCellEdit(m_grid);
    const int row = m_grid->GetGridCursorRow();
    const int col = m_grid->GetGridCursorCol();
    if (!IsCellInside(m_grid, row, col))
        return;
    const ColumnKind kind = KindOfLabel(LabelKinds(m_grid, col));
    const std::string text = EntryText(kind, TextToBytes(m_entry.Control()->GetValue()));
    // An ENTER that would leave the text as it is changes nothing and marks nothing.
    if (text != TextToBytes(m_grid->GetCellValue(row, col)))
    {
        ChangeRecorder recorder(m_grid);
        recorder.SetColour(row, col, ToColour(KindColour(kind)));
        recorder.SetText(row, col, text);
        m_document.Change(recorder.Take(), "Enter");
    }
    // The entry line keeps showing the cell, so a second ENTER writes nothing new.
    m_entry.Show(SafeCellValue(m_grid, row, col));
}
