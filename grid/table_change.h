// Undo and Redo of every change to the table: each step records only what it changed.
#ifndef TAVREL_GRID_TABLE_CHANGE_H
#define TAVREL_GRID_TABLE_CHANGE_H

#include "table/clipboard_form.h"

#include <wx/cmdproc.h>
#include <wx/colour.h>
#include <wx/string.h>

#include <deque>
#include <string>
#include <string_view>
#include <vector>

class wxGrid;
class CueTable;

// A cell's own text colour, or none (the grid's default).
wxColour OwnTextColour(const wxGrid* grid, int row, int col);
void SetOwnTextColour(wxGrid* grid, int row, int col, const wxColour& colour);

// A row or column taken out of the grid, with what it held.
struct RemovedLine
{
    int index = 0; // where it stood when it was removed
    std::vector<std::string> texts;
    std::vector<std::pair<int, wxColour>> colours; // cells with a colour of their own
    wxString label;                                // columns only
    int width = 0;                                 // columns only
    int place = 0; // columns only: its place on screen when it was removed
};

struct TableChange
{
    // A cell's other text: the one it held before the change while the change stands, the one
    // the change wrote while it is undone. Undo and Redo both swap it with the cell's text.
    struct Cell
    {
        int row, col;
        wxString text;
    };
    // A whole row's other texts, kept the same way (a Clear takes full rows like this).
    struct Row
    {
        int row;
        std::vector<wxString> texts;
    };
    struct Colour
    {
        int row, col;
        wxColour before, after;
    };
    struct Label
    {
        int col;
        wxString before, after;
    };
    // A column's width, which the table file keeps.
    struct Width
    {
        int col;
        int before, after;
    };
    enum class Shape
    {
        None,
        InsertRows,
        InsertCol,
        DeleteRows,
        DeleteCols
    };

    // A deque: growing it never copies the texts already kept (wxString has no move).
    std::deque<Cell> cells;
    std::vector<Row> rows;
    std::vector<Colour> colours;
    std::vector<Label> labels;
    std::vector<Width> widths;
    Shape shape = Shape::None;
    int at = 0, count = 0;            // inserted rows or column
    std::vector<RemovedLine> removed; // deleted rows or columns, in the order they went

    bool IsEmpty() const;
    // How many cell texts the change keeps: what undoing or redoing it goes over.
    long long Cells() const;
    // Only column widths change.
    bool HoldsWidthsOnly() const;
};

// Records cell writes as they are made, keeping each cell's text and colour from before.
class ChangeRecorder
{
public:
    explicit ChangeRecorder(wxGrid* grid);

    // Writes only inside the grid; returns whether it wrote.
    bool SetText(int row, int col, std::string_view text);
    void SetColour(int row, int col, const wxColour& colour);
    void SetLabel(int col, const wxString& label);
    // As the grid sets a width (it keeps the old one for a width below its least acceptable).
    void SetWidth(int col, int width);

    // The recorded change; the recorder is empty afterwards.
    TableChange Take();

private:
    wxGrid* m_grid;
    CueTable* m_table; // null when the grid holds another kind of table
    TableChange m_change;
};

// Empties the cells of the blocks that lie inside the grid; the change holds the texts it took,
// each once, however the blocks overlap.
TableChange ClearBlocks(wxGrid* grid, const std::vector<CellBlock>& blocks);

// Gives each column the width at its index (as the grid sets a width); the change holds the
// widths that changed.
TableChange SetColumnWidths(wxGrid* grid, const std::vector<int>& widths);

// Empties every cell of the grid; the change holds the texts it took, each once.
TableChange ClearAllCells(wxGrid* grid);

// The grid seen through the table seam, with every cell write recorded.
#include "grid/grid_table.h"

class RecordingTable : public GridTable
{
public:
    RecordingTable(wxGrid* grid, ChangeRecorder& recorder) : GridTable(grid), m_recorder(recorder)
    {
    }
    void SetCell(int row, int col, const std::string& text) override
    {
        m_recorder.SetText(row, col, text);
    }
    void SetCellText(int row, int col, std::string_view text) override
    {
        m_recorder.SetText(row, col, text);
    }

private:
    ChangeRecorder& m_recorder;
};

// Columns can be dragged to other places on screen. That is a view only: every command, like the
// table file, names a column by its index. The toolkit does not keep a moved order straight
// through column insertion and deletion: the table deletes the texts and label of the column
// shown at the place it is given, while the grid drops the width, colours and selection of the
// column with that number as its index, and a deletion of several columns garbles the order. So
// columns are inserted and deleted through this keeper: while it lives the natural order is in
// force and every change is made by index; when it ends the operator's order comes back, without
// the deleted columns and with the inserted ones where asked.
class ColumnOrderKeeper
{
public:
    explicit ColumnOrderKeeper(wxGrid* grid);
    ~ColumnOrderKeeper();
    ColumnOrderKeeper(const ColumnOrderKeeper&) = delete;
    ColumnOrderKeeper& operator=(const ColumnOrderKeeper&) = delete;

    // Where a column is shown, counted from the left; past the last column for an index past
    // the table.
    int Place(int index) const;
    void DeleteCol(int index);
    // The same as DeleteCol(index) count times, in one deletion from the grid (a column at a time
    // moves the texts after it once per column). The place each column had as it went is
    // appended to places.
    void DeleteCols(int index, int count, std::vector<int>& places);
    // The new column goes in at index and is shown at place.
    void InsertCol(int index, int place);
    // The same as InsertCol(index, place) for each of the places in turn, in one insertion into
    // the grid.
    void InsertCols(int index, const std::vector<int>& places);

private:
    wxGrid* m_grid;
    std::vector<int> m_order; // the index shown at each place
    bool m_moved;             // the grid's order was not the natural one
};

// Captures a row or column with its contents before the grid deletes it.
RemovedLine CaptureRow(const wxGrid* grid, int row);
RemovedLine CaptureCol(const wxGrid* grid, int col);

// One undo step: the change has already been made when the step is stored.
class TableCommand : public wxCommand
{
public:
    TableCommand(wxGrid* grid, TableChange change, const wxString& name)
        : wxCommand(true, name), m_grid(grid), m_change(std::move(change))
    {
    }
    bool Do() override;
    bool Undo() override;
    long long Cells() const { return m_change.Cells(); }

private:
    wxGrid* m_grid;
    TableChange m_change;
};

#endif
