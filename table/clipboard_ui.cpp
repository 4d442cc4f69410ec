#include "table/clipboard_ui.h"

#include "grid/cue_grid.h"
#include "grid/document.h"
#include "grid/entry_line.h"
#include "grid/grid_table.h"
#include "grid/table_change.h"
#include "grid/text_bytes.h"
#include "grid/work_signs_ui.h"
#include "table/clipboard_data_ui.h"
#include "table/clipboard_form.h"
#include "table/spreadsheet_form.h"

#include <wx/clipbrd.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

namespace
{
// Holds the clipboard open for one operation.
class ClipboardGuard
{
public:
    ClipboardGuard() : m_open(wxTheClipboard->Open()) {}
    ~ClipboardGuard()
    {
        if (m_open)
            wxTheClipboard->Close();
    }
    bool IsOpen() const { return m_open; }

private:
    bool m_open;
};

// The selection's blocks as the grid reports them, or the cursor cell when nothing is selected.
// Empty when the grid has no cursor cell.
std::vector<CellBlock> BlocksOrCursor(const wxGrid* grid)
{
    std::vector<CellBlock> blocks;
    const wxGridCellCoordsArray topLeft = grid->GetSelectionBlockTopLeft();
    const wxGridCellCoordsArray bottomRight = grid->GetSelectionBlockBottomRight();
    const size_t n = std::min(topLeft.size(), bottomRight.size());
    for (size_t i = 0; i < n; ++i)
        blocks.push_back({topLeft[i].GetRow(), topLeft[i].GetCol(), bottomRight[i].GetRow(),
                          bottomRight[i].GetCol()});
    if (blocks.empty())
    {
        const int row = grid->GetGridCursorRow();
        const int col = grid->GetGridCursorCol();
        if (IsCellInside(grid, row, col))
            blocks.push_back({row, col, row, col});
    }
    return blocks;
}
} // namespace

void ClipboardCommands::CopyBlocksToClipboard(bool tabSeparated)
{
    const std::vector<CellBlock> blocks = BlocksOrCursor(m_grid);
    if (blocks.empty())
        return;
    ClipboardGuard clipboard;
    if (!clipboard.IsOpen())
        return;
    const GridTable table(m_grid);
    OfferCellBytes(tabSeparated ? TabSeparatedBlocks(table, blocks) : QuoteBlocks(table, blocks));
}

void ClipboardCommands::PasteFromClipboard()
{
    // A block this program put on the clipboard comes back as its own bytes: what the toolkit's
    // round trip through text would give, without it.
    if (const std::shared_ptr<const std::string> own = OwnClipboardBytes())
    {
        if (!own->empty())
            PasteBytes(*own);
        return;
    }
    wxTheClipboard->UsePrimarySelection(false);
    ReceivedTextBytes data;
    {
        ClipboardGuard clipboard;
        // Text offered only as UTF-8 (as many programs do) counts as much as plain text.
        if (!clipboard.IsOpen() || (!wxTheClipboard->IsSupported(wxDF_UNICODETEXT) &&
                                    !wxTheClipboard->IsSupported(wxDF_TEXT)))
            return;
        if (!wxTheClipboard->GetData(data))
            return;
    }
    // Empty text pastes nothing, so it changes nothing.
    if (!data.Bytes().empty())
        PasteBytes(data.Bytes());
}

void ClipboardCommands::PasteText(const wxString& text) { PasteBytes(TextToBytes(text)); }

void ClipboardCommands::PasteBytes(const std::string& bytes)
{
    CommitCellEdit(m_grid);
    TableChange change;
    PasteCellBytes(bytes, change);
    m_document.Change(std::move(change), "Paste");
}

void ClipboardCommands::PasteCellBytes(const std::string& bytes, TableChange& change)
{
    const int row = m_grid->GetGridCursorRow();
    const int col = m_grid->GetGridCursorCol();
    if (!IsCellInside(m_grid, row, col))
        return;
    ChangeRecorder recorder(m_grid);
    RecordingTable table(m_grid, recorder);
    wxGridUpdateLocker batch(m_grid);
    const int rowsLeft = m_grid->GetNumberRows() - row;
    const int colsLeft = m_grid->GetNumberCols() - col;
    // A block from a spreadsheet comes as tab-separated lines; everything else is read in the
    // quoted cell form, each cell going into the grid as it is read.
    if (IsSpreadsheetText(bytes))
        ApplyCellWrites(table, row, col, ParseSpreadsheetBlock(bytes, rowsLeft, colsLeft));
    else
        PasteQuoted(table, row, col, bytes);
    change = recorder.Take();
}

void ClipboardCommands::OnCut(wxCommandEvent&)
{
    // In the entry line or a cell being typed in, the keys act on the text there.
    if (wxTextCtrl* text = m_entry.FocusedTextControl(m_grid))
    {
        text->Cut();
        return;
    }
    CommitCellEdit(m_grid);
    const BusySign busy(TableCells(m_grid));
    CopyBlocksToClipboard();
    m_document.Change(ClearBlocks(m_grid, BlocksOrCursor(m_grid)), "Cut");
}

void ClipboardCommands::OnCopy(wxCommandEvent&)
{
    if (wxTextCtrl* text = m_entry.FocusedTextControl(m_grid))
        text->Copy();
    else
    {
        const BusySign busy(TableCells(m_grid));
        CopyBlocksToClipboard();
    }
}

void ClipboardCommands::OnCopyTabSeparated(wxCommandEvent&)
{
    CommitCellEdit(m_grid);
    const BusySign busy(TableCells(m_grid));
    CopyBlocksToClipboard(true);
}

void ClipboardCommands::OnPaste(wxCommandEvent&)
{
    if (wxTextCtrl* text = m_entry.FocusedTextControl(m_grid))
        text->Paste();
    else
    {
        const BusySign busy(TableCells(m_grid));
        PasteFromClipboard();
    }
}
