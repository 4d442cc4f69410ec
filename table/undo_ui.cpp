/*
 * Keeps each table edit as what it wrote and what was there before, and plays it back for Undo and
 * Redo. ChangeRecorder writes through the grid and keeps a before/after pair only when the value
 * really changes; Take hands the gathered change to a TableCommand and starts a fresh one.
 * CaptureRow and CaptureCol copy a row or column before the grid deletes it, and RestoreRow and
 * RestoreCol put it back. Do changes the table's shape first and then writes cells, colours and
 * labels; Undo does the same in reverse, so cell positions always refer to the table after the
 * shape change.
 */
#include "table/undo_ui.h"

#include "app/grid_table.h"
#include "app/text_bytes.h"

#include <wx/grid.h>

wxColour OwnTextColour(const wxGrid* grid, int row, int col)
{
    // A cell outside the grid reads as having no colour of its own, just like a cell inside with
    // none.
    if (!IsCellInside(grid, row, col))
        return wxNullColour;
    // The Cell kind gives only the cell's own attribute, not one merged with its row, column or
    // the grid's default, and hands the caller a reference to release.
    wxGridCellAttr* attr = grid->GetTable()->GetAttr(row, col, wxGridCellAttr::Cell);
    if (!attr)
        return wxNullColour;
    // The colour is copied out before DecRef, which may free the attribute.
    const wxColour colour = attr->HasTextColour() ? attr->GetTextColour() : wxNullColour;
    attr->DecRef();
    return colour;
}

void SetOwnTextColour(wxGrid* grid, int row, int col, const wxColour& colour)
{
    if (!IsCellInside(grid, row, col))
        return;
    if (colour.IsOk())
    {
        grid->SetCellTextColour(row, col, colour);
        return;
    }
    // Back to no colour of its own: the grid's default shows again.
    if (wxGridCellAttr* attr = grid->GetTable()->GetAttr(row, col, wxGridCellAttr::Cell))
    {
        // A null colour makes HasTextColour false, so OwnTextColour reads none again; the
        // reference GetAttr gave is then dropped.
        attr->SetTextColour(wxNullColour);
        attr->DecRef();
    }
}

bool TableChange::IsEmpty() const
{
    return cells.empty() && colours.empty() && labels.empty() && shape == Shape::None;
}

bool ChangeRecorder::SetText(int row, int col, const std::string& text)
{
    if (!IsCellInside(m_grid, row, col))
        return false;
    std::string before = TextToBytes(m_grid->GetCellValue(row, col));
    // An unchanged text is neither written nor recorded, yet the call still returns true because
    // the cell is inside.
    if (before != text)
    {
        m_grid->SetCellValue(row, col, BytesToText(text));
        m_change.cells.push_back({row, col, std::move(before), text});
    }
    return true;
}

void ChangeRecorder::SetColour(int row, int col, const wxColour& colour)
{
    if (!IsCellInside(m_grid, row, col))
        return;
    const wxColour before = OwnTextColour(m_grid, row, col);
    // wxNullColour equals wxNullColour, so clearing a cell that has no colour records nothing.
    if (before == colour)
        return;
    SetOwnTextColour(m_grid, row, col, colour);
    m_change.colours.push_back({row, col, before, colour});
}

void ChangeRecorder::SetLabel(int col, const wxString& label)
{
    if (col < 0 || col >= m_grid->GetNumberCols())
        return;
    const wxString before = m_grid->GetColLabelValue(col);
    if (before == label)
        return;
    m_grid->SetColLabelValue(col, label);
    m_change.labels.push_back({col, before, label});
}

TableChange ChangeRecorder::Take()
{
    TableChange change = std::move(m_change);
    // A moved-from object's state is not specified, so the recorder is reset so that the next
    // recording starts empty.
    m_change = TableChange();
    return change;
}

namespace
{
// Only cells with a colour of their own are kept, paired with their position along the line, so a
// restore leaves the other cells on the grid's default.
void CaptureColours(const wxGrid* grid, int row, int col, int index, RemovedLine& line)
{
    const wxColour colour = OwnTextColour(grid, row, col);
    if (colour.IsOk())
        line.colours.emplace_back(index, colour);
}
} // namespace

RemovedLine CaptureRow(const wxGrid* grid, int row)
{
    RemovedLine line;
    line.index = row;
    const int cols = grid->GetNumberCols();
    line.texts.reserve(cols);
    for (int c = 0; c < cols; ++c)
    {
        line.texts.push_back(TextToBytes(grid->GetCellValue(row, c)));
        CaptureColours(grid, row, c, c, line);
    }
    return line;
}

RemovedLine CaptureCol(const wxGrid* grid, int col)
{
    RemovedLine line;
    line.index = col;
    // A column also keeps its label and width, which a reinserted column would otherwise take from
    // the defaults.
    line.label = grid->GetColLabelValue(col);
    line.width = grid->GetColSize(col);
    const int rows = grid->GetNumberRows();
    line.texts.reserve(rows);
    for (int r = 0; r < rows; ++r)
    {
        line.texts.push_back(TextToBytes(grid->GetCellValue(r, col)));
        CaptureColours(grid, r, col, r, line);
    }
    return line;
}

namespace
{
void RestoreRow(wxGrid* grid, const RemovedLine& line)
{
    // The row comes back empty, so empty texts are skipped and only filled cells are written.
    grid->InsertRows(line.index, 1, true);
    for (size_t c = 0; c < line.texts.size(); ++c)
        if (!line.texts[c].empty())
            SafeSetCellValue(grid, line.index, static_cast<int>(c), BytesToText(line.texts[c]));
    for (const auto& [c, colour] : line.colours)
        SetOwnTextColour(grid, line.index, c, colour);
}

void RestoreCol(wxGrid* grid, const RemovedLine& line)
{
    grid->InsertCols(line.index, 1, true);
    grid->SetColLabelValue(line.index, line.label);
    grid->SetColSize(line.index, line.width);
    for (size_t r = 0; r < line.texts.size(); ++r)
        if (!line.texts[r].empty())
            SafeSetCellValue(grid, static_cast<int>(r), line.index, BytesToText(line.texts[r]));
    for (const auto& [r, colour] : line.colours)
        SetOwnTextColour(grid, r, line.index, colour);
}
} // namespace

bool TableCommand::Do()
{
    // The first Do is the handler's own work, already done when the step is stored; this
    // runs for Redo only.
    wxGridUpdateLocker batch(m_grid);
    using Shape = TableChange::Shape;
    switch (m_change.shape)
    {
    case Shape::InsertRows:
        m_grid->InsertRows(m_change.at, m_change.count, true);
        break;
    case Shape::InsertCol:
        m_grid->InsertCols(m_change.at, 1, true);
        break;
    case Shape::DeleteRows:
        // Each line is deleted at the index it had when it went, in the same order, which is the
        // order the handler used.
        for (const RemovedLine& line : m_change.removed)
            m_grid->DeleteRows(line.index, 1, true);
        break;
    case Shape::DeleteCols:
        for (const RemovedLine& line : m_change.removed)
            m_grid->DeleteCols(line.index, 1, true);
        break;
    case Shape::None:
        break;
    }
    for (const auto& cell : m_change.cells)
        SafeSetCellValue(m_grid, cell.row, cell.col, BytesToText(cell.after));
    for (const auto& colour : m_change.colours)
        SetOwnTextColour(m_grid, colour.row, colour.col, colour.after);
    for (const auto& label : m_change.labels)
        if (label.col < m_grid->GetNumberCols())
            m_grid->SetColLabelValue(label.col, label.after);
    return true;
}

bool TableCommand::Undo()
{
    wxGridUpdateLocker batch(m_grid);
    // Later writes to a cell are undone first, so the first recorded text wins.
    for (auto it = m_change.labels.rbegin(); it != m_change.labels.rend(); ++it)
        if (it->col < m_grid->GetNumberCols())
            m_grid->SetColLabelValue(it->col, it->before);
    for (auto it = m_change.colours.rbegin(); it != m_change.colours.rend(); ++it)
        SetOwnTextColour(m_grid, it->row, it->col, it->before);
    for (auto it = m_change.cells.rbegin(); it != m_change.cells.rend(); ++it)
        SafeSetCellValue(m_grid, it->row, it->col, BytesToText(it->before));

    using Shape = TableChange::Shape;
    // The shape is undone last because the recorded cell positions refer to the table after the
    // shape change.
    switch (m_change.shape)
    {
    case Shape::InsertRows:
        m_grid->DeleteRows(m_change.at, m_change.count, true);
        break;
    case Shape::InsertCol:
        m_grid->DeleteCols(m_change.at, 1, true);
        break;
    case Shape::DeleteRows:
        // Restoring in reverse gives each line the grid as it stood just after it was removed. For
        // example, rows 3 and 4 deleted as 3 and then 3: the later one (old row 4) goes back at 3,
        // and then old row 3 goes in at 3, which pushes it down to 4.
        for (auto it = m_change.removed.rbegin(); it != m_change.removed.rend(); ++it)
            RestoreRow(m_grid, *it);
        break;
    case Shape::DeleteCols:
        for (auto it = m_change.removed.rbegin(); it != m_change.removed.rend(); ++it)
            RestoreCol(m_grid, *it);
        break;
    case Shape::None:
        break;
    }
    return true;
}
