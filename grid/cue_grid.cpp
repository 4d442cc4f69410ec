#include "grid/cue_grid.h"

#include "grid/cue_cell_renderer.h"

#include <wx/textctrl.h>

CueGrid::CueGrid(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                 long style)
    : wxGrid(parent, id, pos, size, style)
{
    SetDefaultRenderer(new CueCellRenderer);
    Bind(wxEVT_GRID_EDITOR_CREATED, &CueGrid::OnEditorCreated, this);
    Bind(wxEVT_GRID_EDITOR_SHOWN, &CueGrid::OnEditorShown, this);
    for (const wxEventTypeTag<wxScrollWinEvent>& type :
         {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP,
          wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN,
          wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE})
        Bind(type, &CueGrid::OnOperatorScroll, this);
}

namespace
{
// Moves a cell area's view by drawing it again. The toolkit's scroll (wxWindow::ScrollWindow on
// GTK) moves every child of the window by setting its allocation, which GTK refuses, with a
// critical, for a hidden child; the grid keeps its cell editor's control as a hidden child of
// the cell area between edits, so every scroll after the first edit would do that. Children
// here are placed in the area's own coordinates, so a shown one (an open editor) is moved with
// its cell, and hidden ones are left alone: the grid places its editor again before showing it.
void ScrollCellArea(wxWindow* area, int dx, int dy)
{
    if (!area || (dx == 0 && dy == 0))
        return;
    for (wxWindow* child : area->GetChildren())
        if (child->IsShown())
            child->Move(child->GetPosition() + wxPoint(dx, dy));
    area->Refresh(false);
}
} // namespace

void CueGrid::ScrollWindow(int dx, int dy, const wxRect* rect)
{
    // What wxGrid::ScrollWindow scrolls, each area in the directions it follows.
    ScrollCellArea(GetGridWindow(), dx, dy);
    ScrollCellArea(GetFrozenColGridWindow(), 0, dy);
    ScrollCellArea(GetFrozenRowGridWindow(), dx, 0);
    GetGridRowLabelWindow()->ScrollWindow(0, dy, rect);
    GetGridColLabelWindow()->ScrollWindow(dx, 0, rect);
}

// The toolkit's cell editor closes itself when its control loses the focus, through a request
// that waits for the event loop's next idle pass and then closes whatever edit is open. The
// control also loses the focus when the grid itself hides it at the end of an edit (Enter, a
// click on another cell), and then the request has no edit left to close. On a busy machine
// the idle pass comes only after the next click and the first key typed: the request then
// closes the edit that key began, and the keys after it start the cell over, so the first
// ones are lost. The toolkit's own handler for the editor sits first on the text control;
// bound to that handler, the focus loss is taken before the handler's reaction to it.
void CueGrid::OnEditorCreated(wxGridEditorCreatedEvent& event)
{
    event.Skip();
    // Choice editors get focus losses while they open and let the toolkit filter those.
    auto* text = wxDynamicCast(event.GetControl(), wxTextCtrl);
    if (text)
    {
        text->GetEventHandler()->Bind(wxEVT_KILL_FOCUS, &CueGrid::OnEditorFocusLost, this);
        // Escape closes the edit through the same kind of request.
        text->GetEventHandler()->Bind(wxEVT_KEY_DOWN, &CueGrid::OnEditorKeyDown, this);
    }
}

void CueGrid::OnEditorShown(wxGridEvent& event)
{
    ++m_edits;
    event.Skip();
    // The grid opens its editor on the cursor's cell wherever the view is (the cursor may have
    // been set by a command, or the view moved since). The cell comes into view first, so the
    // editor is where the operator looks, and so the grid, which refreshes the cell's row to the
    // right of it when the edit ends, never hands GTK a rectangle of negative width for a cell
    // past the right edge.
    MakeCellVisible(GetGridCursorRow(), GetGridCursorCol());
}

void CueGrid::OnOperatorScroll(wxScrollWinEvent& event)
{
    event.Skip();
    if (!IsCellEditControlEnabled() || event.GetOrientation() != wxHORIZONTAL)
        return;
    // A sideways scroll that takes the edited cell wholly past the right edge of the cell area
    // ends the edit first, while the cell is still in view (for the same rectangle as above).
    int unit = 0, rowUnit = 0, start = 0, rowStart = 0;
    GetScrollPixelsPerUnit(&unit, &rowUnit);
    GetViewStart(&start, &rowStart);
    const int left = CellToRect(GetGridCursorRow(), GetGridCursorCol()).x;
    if (left - (start + CalcScrollInc(event)) * unit >= GetGridWindow()->GetClientSize().x)
        DisableCellEditControl();
}

void CueGrid::OnEditorFocusLost(wxFocusEvent& event)
{
    // The handlers after the toolkit's one, the control's own, still see the event; only the
    // toolkit's close request is left out.
    if (auto* control = wxDynamicCast(event.GetEventObject(), wxWindow))
        if (wxEvtHandler* rest = control->GetEventHandler()->GetNextHandler())
            rest->ProcessEventLocally(event);
    // The grid is closing the edit itself and saves it.
    if (!IsCellEditControlEnabled())
        return;
    // The focus went elsewhere during the edit: it is saved and closed, as the toolkit does, once
    // this event is over (the control must not go away inside its own handler), provided it is
    // still the edit that lost the focus.
    CloseEditLater(m_edits);
}

void CueGrid::OnEditorKeyDown(wxKeyEvent& event)
{
    if (event.GetKeyCode() != WXK_ESCAPE || !IsCellEditControlEnabled())
    {
        event.Skip();
        return;
    }
    // Escape gives the cell's text back to the editor and closes it, as the toolkit does, but
    // the close is for this edit only.
    wxGridCellEditor* editor = GetCellEditor(GetGridCursorRow(), GetGridCursorCol());
    editor->Reset();
    editor->DecRef();
    CloseEditLater(m_edits);
}

void CueGrid::CloseEditLater(unsigned edit)
{
    CallAfter([this, edit] {
        if (edit == m_edits && IsCellEditControlEnabled())
            DisableCellEditControl();
    });
}

void ForgetCachedAttr(wxGrid* grid)
{
    if (auto* cueGrid = dynamic_cast<CueGrid*>(grid))
        cueGrid->ForgetCachedAttr();
}

void GrowGrid(wxGrid* grid, int rows, int cols)
{
    if (rows > grid->GetNumberRows())
        grid->AppendRows(rows - grid->GetNumberRows());
    const int before = grid->GetNumberCols();
    if (cols > before)
    {
        grid->AppendCols(cols - before);
        for (int c = before; c < cols; ++c)
            grid->SetColLabelValue(c, "");
    }
}

void CommitCellEdit(wxGrid* grid)
{
    if (grid->IsCellEditControlEnabled())
        grid->DisableCellEditControl();
}
