#include "table/find_commands_ui.h"

#include "grid/cue_grid.h"
#include "grid/document.h"
#include "grid/grid_table.h"
#include "grid/ids.h"
#include "grid/table_change.h"
#include "grid/text_bytes.h"
#include "grid/window_services.h"
#include "table/find_dialog.h"

#include <wx/grid.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Letters past ASCII compare in lower case as the toolkit lowers them, by the program's locale
// (GTK takes it from the environment: a UTF-8 desktop locale lowers every cased script).
uint32_t ToolkitLowerCase(uint32_t point)
{
    const wxUniChar lower = wxTolower(wxUniChar(static_cast<wchar_t>(point)));
    return static_cast<uint32_t>(lower.GetValue());
}

// The column shown at each place, left to right: the columns may have been dragged.
std::vector<int> ShownColumnOrder(const wxGrid* grid)
{
    std::vector<int> order;
    order.reserve(static_cast<size_t>(grid->GetNumberCols()));
    for (int place = 0; place < grid->GetNumberCols(); ++place)
        order.push_back(grid->GetColAt(place));
    return order;
}

// Out of the way of the table's first rows and columns, where the operator usually works.
void PlaceAtBottomRight(wxWindow* dialog, const wxWindow* main)
{
    constexpr int kMargin = 24;
    const wxRect area = main->GetScreenRect();
    const wxSize size = dialog->GetSize();
    dialog->Move(std::max(area.x, area.GetRight() - size.x - kMargin),
                 std::max(area.y, area.GetBottom() - size.y - kMargin));
}

wxString WrappedNote(FindDirection direction)
{
    return direction == FindDirection::Next ? "Reached the end of the table; went on from the top."
                                            : "Reached the top of the table; went on from the end.";
}

// Replaces the matches in one cell as one undo step; whether the cell changed.
bool ReplaceInCell(Document& document, wxGrid* grid, int row, int col, const CellMatcher& matcher,
                   const wxString& with)
{
    if (!IsCellInside(grid, row, col))
        return false;
    const std::optional<std::string> text =
        ReplacedCellText(matcher, TextToBytes(grid->GetColLabelValue(col)),
                         TextToBytes(grid->GetCellValue(row, col)), TextToBytes(with));
    if (!text)
        return false;
    ChangeRecorder recorder(grid);
    recorder.SetText(row, col, *text);
    TableChange change = recorder.Take();
    // A replacement that leaves the text as it was is no change.
    if (change.IsEmpty())
        return false;
    document.Change(std::move(change), "Replace");
    return true;
}
} // namespace

void FindCommands::OnFind(wxCommandEvent&) { OpenDialog(false); }

void FindCommands::OnReplace(wxCommandEvent&) { OpenDialog(true); }

void FindCommands::OnFindNext(wxCommandEvent&) { Find(FindDirection::Next); }

void FindCommands::OnFindPrevious(wxCommandEvent&) { Find(FindDirection::Previous); }

void FindCommands::MakeDialog()
{
    m_dialog = new FindDialog(m_window.MainWindow());
    for (const auto& type : {wxEVT_BUTTON, wxEVT_MENU}) // a button, or its key in the dialog
    {
        m_dialog->Bind(type, &FindCommands::OnFindNext, this, ID_FIND_NEXT);
        m_dialog->Bind(type, &FindCommands::OnFindPrevious, this, ID_FIND_PREVIOUS);
    }
    m_dialog->Bind(wxEVT_TEXT_ENTER, &FindCommands::OnFindNext, this);
    m_dialog->Bind(wxEVT_BUTTON, &FindCommands::OnReplaceInCell, this, wxID_REPLACE);
    m_dialog->Bind(wxEVT_BUTTON, &FindCommands::OnReplaceAll, this, wxID_REPLACE_ALL);
    m_dialog->Bind(wxEVT_BUTTON, &FindCommands::OnClose, this, wxID_CANCEL);
    m_dialog->Bind(wxEVT_CLOSE_WINDOW, &FindCommands::OnClose, this);
}

void FindCommands::OpenDialog(bool replace)
{
    const bool first = !m_dialog;
    if (first)
        MakeDialog();
    m_dialog->ShowMode(replace);
    // Where it first opens; after that it stays where the operator moves it.
    if (first)
        PlaceAtBottomRight(m_dialog, m_window.MainWindow());
    m_dialog->Show();
    m_dialog->Raise();
    m_dialog->FocusFindText();
}

void FindCommands::OnClose(wxEvent&)
{
    // Hidden, not destroyed: the next Find opens it with the same texts and options.
    m_dialog->Hide();
    m_window.MainWindow()->Raise();
    m_grid->SetFocus();
}

CellMatcher FindCommands::Matcher() const
{
    FindQuery query;
    if (m_dialog)
    {
        query.text = TextToBytes(m_dialog->FindText());
        query.matchCase = m_dialog->MatchCase();
        query.wholeCell = m_dialog->WholeCell();
    }
    query.fold = ToolkitLowerCase;
    return CellMatcher(std::move(query));
}

void FindCommands::Note(const wxString& note)
{
    if (m_dialog)
        m_dialog->ShowNote(note);
    m_window.ShowStatusNote(note);
}

bool FindCommands::Find(FindDirection direction)
{
    CommitCellEdit(m_grid);
    const CellMatcher matcher = Matcher();
    if (matcher.IsEmpty())
    {
        // Nothing to search for yet: the dialog asks for it.
        OpenDialog(m_dialog && m_dialog->IsReplaceMode());
        return false;
    }
    const GridTable table(m_grid);
    const FoundCell found =
        FindCell(table, matcher, m_grid->GetGridCursorRow(), m_grid->GetGridCursorCol(), direction,
                 ShownColumnOrder(m_grid));
    if (!found.found)
    {
        Note(wxString::Format("\"%s\" not found.", m_dialog->FindText()));
        return false;
    }
    // The found cell is the one the next command acts on. It is selected as well: the grid
    // draws no cursor while the dialog has the focus, but it does draw a selection.
    m_grid->ClearSelection();
    m_grid->SetGridCursor(found.row, found.col);
    m_grid->SelectBlock(found.row, found.col, found.row, found.col);
    m_grid->MakeCellVisible(found.row, found.col);
    if (found.wrapped)
        Note(WrappedNote(direction));
    else
        m_dialog->ShowNote(wxString()); // the status line explains the cell, as after any move
    return true;
}

void FindCommands::OnReplaceInCell(wxCommandEvent&)
{
    CommitCellEdit(m_grid);
    const CellMatcher matcher = Matcher();
    if (matcher.IsEmpty())
        return;
    // The cursor cell is replaced when it matches (the last Find put the cursor there); then the
    // search goes on, so pressing Replace again and again walks through the matches.
    ReplaceInCell(m_document, m_grid, m_grid->GetGridCursorRow(), m_grid->GetGridCursorCol(),
                  matcher, m_dialog->ReplaceText());
    Find(FindDirection::Next);
}

void FindCommands::OnReplaceAll(wxCommandEvent&)
{
    CommitCellEdit(m_grid);
    const CellMatcher matcher = Matcher();
    if (matcher.IsEmpty())
        return;
    ChangeRecorder recorder(m_grid);
    ReplaceCount count;
    {
        wxGridUpdateLocker batch(m_grid);
        RecordingTable table(m_grid, recorder);
        count = ReplaceAll(table, matcher, TextToBytes(m_dialog->ReplaceText()));
    }
    TableChange change = recorder.Take();
    if (!change.IsEmpty())
        m_document.Change(std::move(change), "Replace All");
    if (count.matched == 0)
        Note(wxString::Format("\"%s\" not found.", m_dialog->FindText()));
    else
        Note(wxString::Format(count.changed == 1 ? "Replaced %d cell." : "Replaced %d cells.",
                              count.changed));
}
