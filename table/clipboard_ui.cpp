#include "table/clipboard_ui.h"

#include "grid/cue_grid.h"
#include "grid/document.h"
#include "grid/entry_line.h"
#include "grid/grid_table.h"
#include "grid/table_change.h"
#include "grid/text_bytes.h"
#include "grid/work_signs_ui.h"
#include "table/clipboard_form.h"
#include "table/spreadsheet_form.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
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

// Text for the clipboard that takes over a string instead of copying it (a block of a large
// table is tens of megabytes as toolkit text). The toolkit reads it through GetText.
class OwnedTextData : public wxTextDataObject
{
public:
    explicit OwnedTextData(wxString& text) { m_owned.swap(text); }
    size_t GetTextLength() const override { return m_owned.length() + 1; }
    wxString GetText() const override { return m_owned; }
    void SetText(const wxString& text) override { m_owned = text; }

private:
    wxString m_owned;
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
    wxString text =
        BytesToText(tabSeparated ? TabSeparatedBlocks(table, blocks) : QuoteBlocks(table, blocks));
    wxTheClipboard->SetData(new OwnedTextData(text));
}

void ClipboardCommands::ClearBlocks(TableChange& change)
{
    ChangeRecorder recorder(m_grid);
    wxGridUpdateLocker batch(m_grid);
    for (const CellBlock& b : BlocksOrCursor(m_grid))
        for (int r = b.top; r <= b.bottom; ++r)
            for (int c = b.left; c <= b.right; ++c)
                recorder.SetText(r, c, std::string());
    change = recorder.Take();
}

void ClipboardCommands::PasteFromClipboard()
{
    wxTheClipboard->UsePrimarySelection(false);
    wxString text;
    {
        ClipboardGuard clipboard;
        // Text offered only as UTF-8 (as many programs do) counts as much as plain text.
        if (!clipboard.IsOpen() || (!wxTheClipboard->IsSupported(wxDF_UNICODETEXT) &&
                                    !wxTheClipboard->IsSupported(wxDF_TEXT)))
            return;
        wxTextDataObject data;
        if (!wxTheClipboard->GetData(data))
            return;
        text = data.GetText();
    }
    // Empty text pastes nothing, so it changes nothing.
    if (!text.empty())
        PasteText(text);
}

void ClipboardCommands::PasteText(const wxString& text)
{
    CommitCellEdit(m_grid);
    TableChange change;
    PasteCellText(text, change);
    m_document.Change(std::move(change), "Paste");
}

void ClipboardCommands::PasteCellText(const wxString& text, TableChange& change)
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
    const std::string bytes = TextToBytes(text);
    // A block from a spreadsheet comes as tab-separated lines; everything else is read in the
    // quoted cell form, each cell going into the grid as it is read.
    if (IsSpreadsheetText(bytes))
        ApplyCellWrites(table, row, col, ParseSpreadsheetBlock(bytes, rowsLeft, colsLeft));
    else
        ForEachPasteWrite(bytes, rowsLeft, colsLeft,
                          [&recorder, row, col](int r, int c, std::string_view cell) {
                              recorder.SetText(row + r, col + c, cell);
                          });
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
    TableChange change;
    ClearBlocks(change);
    m_document.Change(std::move(change), "Cut");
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
