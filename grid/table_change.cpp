/*
 * Keeps every edit to the grid undoable by recording only what it changed. ChangeRecorder makes
 * cell, colour, label and width writes and keeps each cell's earlier value, then hands the result
 * over as a TableChange; ClearBlocks and SetColumnWidths build their changes the same way. A
 * TableCommand stores that change after the edit is already made: Undo swaps texts and attributes
 * back and then reverses any row or column insertion or deletion, and Do for Redo repeats the
 * shape first and then swaps forward. Column insertion and deletion go through a
 * ColumnOrderKeeper, which puts the natural order in force while it lives and hands the operator's
 * on-screen order back when it ends. CaptureRow and CaptureCol must run before the grid deletes a
 * line, so that its texts, colours, label and width can be put back.
 */
#include "grid/table_change.h"

#include "grid/cue_grid.h"
#include "grid/cue_table.h"
#include "grid/grid_table.h"

#include <wx/grid.h>

#include <algorithm>
#include <utility>

// Asks only for the cell-level attribute, so a colour that comes from the row, the column or the
// grid default counts as none; GetAttr hands back a counted reference, which is released once the
// colour has been read.
wxColour OwnTextColour(const wxGrid* grid, int row, int col)
{
    if (!IsCellInside(grid, row, col))
        return wxNullColour;
    wxGridCellAttr* attr = grid->GetTable()->GetAttr(row, col, wxGridCellAttr::Cell);
    if (!attr)
        return wxNullColour;
    const wxColour colour = attr->HasTextColour() ? attr->GetTextColour() : wxNullColour;
    attr->DecRef();
    return colour;
}

// A valid colour is set through the grid; an invalid one clears the text colour of the cell's own
// attribute. ForgetCachedAttr runs after either branch, but not for a cell outside the grid.
void SetOwnTextColour(wxGrid* grid, int row, int col, const wxColour& colour)
{
    if (!IsCellInside(grid, row, col))
        return;
    if (colour.IsOk())
        grid->SetCellTextColour(row, col, colour);
    // Back to no colour of its own: the grid's default shows again.
    else if (wxGridCellAttr* attr = grid->GetTable()->GetAttr(row, col, wxGridCellAttr::Cell))
    {
        attr->SetTextColour(wxNullColour);
        attr->DecRef();
    }
    ForgetCachedAttr(grid);
}

// removed, at and count are not looked at; they only carry meaning under a shape other than None.
bool TableChange::IsEmpty() const
{
    return cells.empty() && rows.empty() && colours.empty() && labels.empty() && widths.empty() &&
           shape == Shape::None;
}

bool TableChange::HoldsWidthsOnly() const
{
    return !widths.empty() && cells.empty() && rows.empty() && colours.empty() && labels.empty() &&
           shape == Shape::None;
}

// Counts single cells, whole-row texts and the texts of removed lines; colours, labels and widths
// add nothing. For example, 3 cells and one recorded row of 10 texts give 13.
long long TableChange::Cells() const
{
    long long n = static_cast<long long>(cells.size());
    for (const Row& row : rows)
        n += static_cast<long long>(row.texts.size());
    for (const RemovedLine& line : removed)
        n += static_cast<long long>(line.texts.size());
    return n;
}

namespace
{
// Puts text into the cell and the cell's text into text.
void SwapText(wxGrid* grid, CueTable* table, int row, int col, wxString& text)
{
    // A cell outside the grid is skipped and keeps text as it was, so a later swap of the same
    // record still has the right value.
    if (!IsCellInside(grid, row, col))
        return;
    // The direct path exchanges the strings with the table slot without copying; the other path
    // reads and writes through the grid, which copies.
    if (table && CanWriteTableDirectly(grid))
    {
        table->Slot(row, col).swap(text);
        return;
    }
    wxString old = grid->GetCellValue(row, col);
    grid->SetCellValue(row, col, text);
    text.swap(old);
}

// The whole vector is exchanged only when the row exists and has exactly as many texts as were
// recorded. Otherwise it falls back to cell by cell, and SwapText skips any cell that now lies
// outside the grid.
void SwapRow(wxGrid* grid, CueTable* table, TableChange::Row& row)
{
    if (table && CanWriteTableDirectly(grid) && table->Contains(row.row, 0) &&
        table->RowTexts(row.row).size() == row.texts.size())
    {
        std::swap(table->RowTexts(row.row), row.texts);
        return;
    }
    for (size_t c = 0; c < row.texts.size(); ++c)
        SwapText(grid, table, row.row, static_cast<int>(c), row.texts[c]);
}
} // namespace

// m_table is null when the grid holds another kind of table; every later write then goes through
// the grid.
ChangeRecorder::ChangeRecorder(wxGrid* grid) : m_grid(grid), m_table(CueTableOf(grid)) {}

// Returns true for any cell inside the grid, including when the text is already the same and
// nothing is recorded.
bool ChangeRecorder::SetText(int row, int col, std::string_view text)
{
    if (!IsCellInside(m_grid, row, col))
        return false;
    wxString other = CellText(text);
    // Compares through the table whenever there is one, even when SwapText will then write through
    // the grid.
    const bool same =
        m_table ? m_table->Text(row, col) == other : m_grid->GetCellValue(row, col) == other;
    if (!same)
    {
        // After the swap, other holds the cell's old text, which moves into the record without a
        // copy. Writing the same cell twice records two entries, each with the text it replaced.
        SwapText(m_grid, m_table, row, col, other);
        m_change.cells.push_back({row, col, wxString()});
        m_change.cells.back().text.swap(other);
    }
    return true;
}

// before is wxNullColour when the cell had no colour of its own, so an undo clears the colour
// again instead of setting one.
void ChangeRecorder::SetColour(int row, int col, const wxColour& colour)
{
    if (!IsCellInside(m_grid, row, col))
        return;
    const wxColour before = OwnTextColour(m_grid, row, col);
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

// The width is read back after setting because the grid may refuse it; only a width that actually
// changed is recorded, with the value the grid took as after.
void ChangeRecorder::SetWidth(int col, int width)
{
    if (col < 0 || col >= m_grid->GetNumberCols())
        return;
    const int before = m_grid->GetColSize(col);
    if (before == width)
        return;
    m_grid->SetColSize(col, width);
    const int after = m_grid->GetColSize(col);
    if (after != before)
        m_change.widths.push_back({col, before, after});
}

// The moved-from change is reset explicitly, so the recorder starts the next change from a known
// empty state.
TableChange ChangeRecorder::Take()
{
    TableChange change = std::move(m_change);
    m_change = TableChange();
    return change;
}

namespace
{
// index is the cell's position along the line: its column for a captured row, its row for a
// captured column.
void CaptureColours(const wxGrid* grid, int row, int col, int index, RemovedLine& line)
{
    const wxColour colour = OwnTextColour(grid, row, col);
    if (colour.IsOk())
        line.colours.emplace_back(index, colour);
}
} // namespace

// The const_cast only lets GridTable read; nothing is written. A row keeps the default label and
// width, which only columns use.
RemovedLine CaptureRow(const wxGrid* grid, int row)
{
    RemovedLine line;
    line.index = row;
    const GridTable table(const_cast<wxGrid*>(grid));
    const int cols = grid->GetNumberCols();
    line.texts.reserve(cols);
    for (int c = 0; c < cols; ++c)
    {
        line.texts.push_back(table.Cell(row, c));
        CaptureColours(grid, row, c, c, line);
    }
    return line;
}

RemovedLine CaptureCol(const wxGrid* grid, int col)
{
    RemovedLine line;
    line.index = col;
    line.label = grid->GetColLabelValue(col);
    line.width = grid->GetColSize(col);
    const GridTable table(const_cast<wxGrid*>(grid));
    const int rows = grid->GetNumberRows();
    line.texts.reserve(rows);
    for (int r = 0; r < rows; ++r)
    {
        line.texts.push_back(table.Cell(r, col));
        CaptureColours(grid, r, col, r, line);
    }
    return line;
}

// m_order records which index is shown at each place. For example, a grid showing columns 2, 0, 1
// gives m_order [2,0,1] and m_moved true, and the grid is reset so that place equals index while
// changes are made.
ColumnOrderKeeper::ColumnOrderKeeper(wxGrid* grid) : m_grid(grid), m_moved(false)
{
    const int cols = grid->GetNumberCols();
    m_order.reserve(static_cast<size_t>(cols));
    for (int place = 0; place < cols; ++place)
    {
        m_order.push_back(grid->GetColAt(place));
        m_moved = m_moved || m_order.back() != place;
    }
    if (m_moved)
        grid->ResetColPos();
}

// An order that ends up natural is left as the grid's own (reset once more if it had been moved);
// any other order, already adjusted for insertions and deletions, is handed back to the grid.
ColumnOrderKeeper::~ColumnOrderKeeper()
{
    bool natural = true;
    for (size_t place = 0; place < m_order.size() && natural; ++place)
        natural = m_order[place] == static_cast<int>(place);
    if (natural)
    {
        if (m_moved)
            m_grid->ResetColPos();
        return;
    }
    wxArrayInt order;
    order.reserve(m_order.size());
    for (int index : m_order)
        order.push_back(index);
    m_grid->SetColumnsOrder(order);
}

// Linear search. An index not in the order returns its size, so a column inserted at the end count
// is shown after the last.
int ColumnOrderKeeper::Place(int index) const
{
    for (size_t place = 0; place < m_order.size(); ++place)
        if (m_order[place] == index)
            return static_cast<int>(place);
    return static_cast<int>(m_order.size());
}

// The grid deletes by index, which is safe because the natural order is in force. Example: order
// [2,0,1] and delete index 0: place 1 is erased to give [2,1], and indices above 0 drop by one,
// giving [1,0].
void ColumnOrderKeeper::DeleteCol(int index)
{
    if (index < 0 || index >= m_grid->GetNumberCols())
        return;
    m_grid->DeleteCols(index, 1, true);
    // The column leaves its place; the columns after it in the table move down one index.
    m_order.erase(m_order.begin() + Place(index));
    for (int& other : m_order)
        if (other > index)
            --other;
}

// Each place is found in the order left by the columns removed before it. Example: order [2,0,1,3]
// and DeleteCols(0,2): index 0 is at place 1, giving [1,0,2]; the new index 0 is again at place 1,
// giving [0,1]; places gets 1,1.
void ColumnOrderKeeper::DeleteCols(int index, int count, std::vector<int>& places)
{
    if (index < 0 || count <= 0 || index + count > m_grid->GetNumberCols())
        return;
    for (int k = 0; k < count; ++k)
    {
        // As DeleteCol leaves the order after each column: the next one has this index now.
        const int place = Place(index);
        places.push_back(place);
        m_order.erase(m_order.begin() + place);
        for (int& other : m_order)
            if (other > index)
                --other;
    }
    m_grid->DeleteCols(index, count, true);
}

void ColumnOrderKeeper::InsertCol(int index, int place) { InsertCols(index, {place}); }

// Each round shifts indices at or past index up by one and then inserts index at its place,
// clamped to the ends. So with two places, the column at the first place ends as index+1 and the
// one at the second place as index.
void ColumnOrderKeeper::InsertCols(int index, const std::vector<int>& places)
{
    if (index < 0 || index > m_grid->GetNumberCols() || places.empty())
        return;
    for (int place : places)
    {
        for (int& other : m_order)
            if (other >= index)
                ++other;
        place = std::clamp(place, 0, static_cast<int>(m_order.size()));
        m_order.insert(m_order.begin() + place, index);
    }
    m_grid->InsertCols(index, static_cast<int>(places.size()), true);
}

namespace
{
// Rows deleted one after another at the same index form a run; the run comes back in one
// insertion, each row where it stood.
size_t RunEnd(const std::vector<RemovedLine>& lines, size_t begin)
{
    // Each deletion closes the gap, so rows deleted in turn at one index stood side by side.
    // Example: indices [4,4,4,7] give the runs [0,3) and [3,4).
    size_t end = begin + 1;
    while (end < lines.size() && lines[end].index == lines[begin].index)
        ++end;
    return end;
}

// One InsertRows for the whole run; empty texts are skipped and left as the insertion made them.
void RestoreRows(wxGrid* grid, const std::vector<RemovedLine>& lines, size_t begin, size_t end)
{
    const int at = lines[begin].index;
    grid->InsertRows(at, static_cast<int>(end - begin), true);
    GridTable table(grid);
    for (size_t k = begin; k < end; ++k)
    {
        const RemovedLine& line = lines[k];
        const int row = at + static_cast<int>(k - begin);
        for (size_t c = 0; c < line.texts.size(); ++c)
            if (!line.texts[c].empty())
                table.SetCell(row, static_cast<int>(c), line.texts[c]);
        for (const auto& [c, colour] : line.colours)
            SetOwnTextColour(grid, row, c, colour);
    }
}

// Gives a column put back in at col what it held.
void FillCol(wxGrid* grid, int col, const RemovedLine& line)
{
    // The label and width are written as captured; only non-empty texts and cells with their own
    // colour are written back.
    grid->SetColLabelValue(col, line.label);
    grid->SetColSize(col, line.width);
    GridTable table(grid);
    for (size_t r = 0; r < line.texts.size(); ++r)
        if (!line.texts[r].empty())
            table.SetCell(static_cast<int>(r), col, line.texts[r]);
    for (const auto& [r, colour] : line.colours)
        SetOwnTextColour(grid, r, col, colour);
}

// Puts removed columns back, the last removed first, each at its index and place. Columns
// removed one after another at the same index stood side by side: they go back in one
// insertion, the first removed leftmost.
void RestoreCols(wxGrid* grid, ColumnOrderKeeper& order, const std::vector<RemovedLine>& removed)
{
    // Example: removed indices [2,2,5] (the first group is walked from the end): the column at 5
    // is put back first, then the two at 2 with their places reversed, so that InsertCols leaves
    // the first removed at index 2 and FillCol fills it leftmost.
    std::vector<int> places;
    for (size_t end = removed.size(); end > 0;)
    {
        size_t begin = end - 1;
        while (begin > 0 && removed[begin - 1].index == removed[end - 1].index)
            --begin;
        places.clear();
        for (size_t j = end; j-- > begin;)
            places.push_back(removed[j].place);
        const int index = removed[begin].index;
        order.InsertCols(index, places);
        for (size_t k = 0; begin + k < end; ++k)
            FillCol(grid, index + static_cast<int>(k), removed[begin + k]);
        end = begin;
    }
}
} // namespace

// The shape is repeated before any text is swapped, because the recorded cells and rows name
// positions in the table as it stands after the shape.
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
    {
        // Shown where the column it goes in before is shown, as when the command ran.
        ColumnOrderKeeper order(m_grid);
        // Place(at) is where the column now at index at is shown, so the new column appears just
        // left of it, or past the last column when at is the column count.
        order.InsertCol(m_change.at, order.Place(m_change.at));
        break;
    }
    case Shape::DeleteRows:
        // Runs are redone in recorded order, each run in one deletion of its length at its index.
        for (size_t i = 0, end = 0; i < m_change.removed.size(); i = end)
        {
            end = RunEnd(m_change.removed, i);
            m_grid->DeleteRows(m_change.removed[i].index, static_cast<int>(end - i), true);
        }
        break;
    case Shape::DeleteCols:
    {
        // The places are taken again: the operator may have moved columns since the undo.
        ColumnOrderKeeper order(m_grid);
        // Columns removed one after another at the same index were side by side: they go
        // together.
        std::vector<int> places;
        // The places are written back into removed, so the next undo restores each column where it
        // was shown at this redo.
        for (size_t i = 0; i < m_change.removed.size();)
        {
            size_t end = i;
            while (end < m_change.removed.size() &&
                   m_change.removed[end].index == m_change.removed[i].index)
                ++end;
            places.clear();
            order.DeleteCols(m_change.removed[i].index, static_cast<int>(end - i), places);
            for (size_t k = 0; k < places.size(); ++k)
                m_change.removed[i + k].place = places[k];
            i = end;
        }
        break;
    }
    case Shape::None:
        break;
    }
    CueTable* table = CueTableOf(m_grid);
    for (TableChange::Row& row : m_change.rows)
        SwapRow(m_grid, table, row);
    // Forward order matters for repeated writes. Example: A→B then B→C recorded as entries A and
    // B; after an undo they hold B and C, and redo swaps in B and then C.
    for (TableChange::Cell& cell : m_change.cells)
        SwapText(m_grid, table, cell.row, cell.col, cell.text);
    for (const auto& colour : m_change.colours)
        SetOwnTextColour(m_grid, colour.row, colour.col, colour.after);
    // Labels and widths for columns past the current count are skipped.
    for (const auto& label : m_change.labels)
        if (label.col < m_grid->GetNumberCols())
            m_grid->SetColLabelValue(label.col, label.after);
    for (const auto& width : m_change.widths)
        if (width.col < m_grid->GetNumberCols())
            m_grid->SetColSize(width.col, width.after);
    return true;
}

bool TableCommand::Undo()
{
    wxGridUpdateLocker batch(m_grid);
    // Undo runs in reverse of Do: attributes and texts first, each list from last to first, then
    // the shape, so that recorded positions still match the table.
    for (auto it = m_change.widths.rbegin(); it != m_change.widths.rend(); ++it)
        if (it->col < m_grid->GetNumberCols())
            m_grid->SetColSize(it->col, it->before);
    // Later writes to a cell are undone first, so the first recorded text wins.
    for (auto it = m_change.labels.rbegin(); it != m_change.labels.rend(); ++it)
        if (it->col < m_grid->GetNumberCols())
            m_grid->SetColLabelValue(it->col, it->before);
    for (auto it = m_change.colours.rbegin(); it != m_change.colours.rend(); ++it)
        SetOwnTextColour(m_grid, it->row, it->col, it->before);
    CueTable* table = CueTableOf(m_grid);
    for (auto it = m_change.cells.rbegin(); it != m_change.cells.rend(); ++it)
        SwapText(m_grid, table, it->row, it->col, it->text);
    for (auto it = m_change.rows.rbegin(); it != m_change.rows.rend(); ++it)
        SwapRow(m_grid, table, *it);

    using Shape = TableChange::Shape;
    switch (m_change.shape)
    {
    case Shape::InsertRows:
        m_grid->DeleteRows(m_change.at, m_change.count, true);
        break;
    case Shape::InsertCol:
        // A temporary keeper: the deletion by index and the return of the operator's order both
        // happen in this statement.
        ColumnOrderKeeper(m_grid).DeleteCol(m_change.at);
        break;
    case Shape::DeleteRows:
        // Later runs first; a run's rows sit at one index, so its start is found from its end.
        for (size_t end = m_change.removed.size(); end > 0;)
        {
            size_t begin = end - 1;
            while (begin > 0 &&
                   m_change.removed[begin - 1].index == m_change.removed[end - 1].index)
                --begin;
            RestoreRows(m_grid, m_change.removed, begin, end);
            end = begin;
        }
        break;
    case Shape::DeleteCols:
    {
        // RestoreCols leaves places untouched; the keeper hands the order, with the columns back
        // in, to the grid when it ends.
        ColumnOrderKeeper order(m_grid);
        RestoreCols(m_grid, order, m_change.removed);
        break;
    }
    case Shape::None:
        break;
    }
    return true;
}

// Widths past the grid's column count are ignored by SetWidth; the locker holds repaints until all
// are set.
TableChange SetColumnWidths(wxGrid* grid, const std::vector<int>& widths)
{
    ChangeRecorder recorder(grid);
    wxGridUpdateLocker batch(grid);
    for (size_t col = 0; col < widths.size(); ++col)
        recorder.SetWidth(static_cast<int>(col), widths[col]);
    return recorder.Take();
}

namespace
{
// Columns [first, second] of one row.
using Spans = std::vector<std::pair<int, int>>;

// Takes the texts of a row's spans out of the table into the change. A row that is emptied
// across and is mostly filled is taken whole, with a fresh empty row put in its place: no text
// is copied. From a sparse row only the filled cells are taken, so the step holds little more
// than the texts themselves.
void TakeTexts(CueTable& table, int row, const Spans& spans, TableChange& change)
{
    CueTable::Row& texts = table.RowTexts(row);
    const size_t cols = texts.size();
    if (spans.size() == 1 && spans[0].first == 0 &&
        static_cast<size_t>(spans[0].second) + 1 == cols)
    {
        size_t filled = 0;
        for (const wxString& text : texts)
            filled += !text.empty();
        if (filled == 0)
            return;
        // Example with 20 columns: 5 filled cells (5×4=20) take the whole row; 4 filled cells (16
        // < 20) go cell by cell. An already empty row records nothing.
        if (filled * 4 >= cols)
        {
            // A fresh empty row of the same width is pushed and then swapped, so the table gets
            // the empty row and the change keeps the old texts.
            change.rows.push_back({row, CueTable::Row(cols)});
            std::swap(change.rows.back().texts, texts);
            return;
        }
    }
    for (const auto& [first, last] : spans)
        for (int c = first; c <= last; ++c)
            if (!texts[c].empty())
            {
                change.cells.push_back({row, c, wxString()});
                change.cells.back().text.swap(texts[c]);
            }
}
} // namespace

TableChange ClearBlocks(wxGrid* grid, const std::vector<CellBlock>& blocks)
{
    wxGridUpdateLocker batch(grid);
    const int rows = grid->GetNumberRows();
    const int cols = grid->GetNumberCols();
    CueTable* table = CueTableOf(grid);
    // Without direct table access, each cell goes through the recorder; a cell already emptied by
    // an earlier overlapping block compares equal and is not recorded again.
    if (!table || !CanWriteTableDirectly(grid))
    {
        ChangeRecorder recorder(grid);
        for (const CellBlock& b : blocks)
            for (int r = std::max(b.top, 0); r <= std::min(b.bottom, rows - 1); ++r)
                for (int c = std::max(b.left, 0); c <= std::min(b.right, cols - 1); ++c)
                    recorder.SetText(r, c, std::string());
        return recorder.Take();
    }
    // Every row's spans, merged over the blocks, so that each cell is taken once however the
    // blocks overlap.
    struct RowSpan
    {
        int row, first, last;
    };
    std::vector<RowSpan> all;
    for (const CellBlock& b : blocks)
    {
        // Each block is clipped to the grid; a block wholly left or right of it adds nothing.
        const int first = std::max(b.left, 0);
        const int last = std::min(b.right, cols - 1);
        if (first > last)
            continue;
        for (int r = std::max(b.top, 0); r <= std::min(b.bottom, rows - 1); ++r)
            all.push_back({r, first, last});
    }
    // Sorted by row and then by first column, so each row's spans can be merged in one pass.
    std::sort(all.begin(), all.end(), [](const RowSpan& a, const RowSpan& b) {
        return a.row != b.row ? a.row < b.row : a.first < b.first;
    });
    TableChange change;
    Spans spans;
    for (size_t i = 0; i < all.size();)
    {
        const int row = all[i].row;
        spans.clear();
        for (; i < all.size() && all[i].row == row; ++i)
        {
            // Spans that overlap or touch are merged: [0,3] and [4,6] give [0,6], and [0,3] and
            // [2,5] give [0,5], while [0,3] and [5,6] stay apart.
            if (!spans.empty() && all[i].first <= spans.back().second + 1)
                spans.back().second = std::max(spans.back().second, all[i].last);
            else
                spans.emplace_back(all[i].first, all[i].last);
        }
        TakeTexts(*table, row, spans, change);
    }
    return change;
}

TableChange ClearAllCells(wxGrid* grid)
{
    // One block from the first cell to the last; with no rows or no columns its bounds are -1, and
    // clipping leaves nothing to clear.
    return ClearBlocks(grid, {{0, 0, grid->GetNumberRows() - 1, grid->GetNumberCols() - 1}});
}
