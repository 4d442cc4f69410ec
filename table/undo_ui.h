// Undo and Redo of every change to the table: each step records only what it changed.
#ifndef TAVREL_UNDO_UI_H
#define TAVREL_UNDO_UI_H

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
    int index = 0;              // where it stood when it was removed
    std::vector<std::string> texts;
    std::vector<std::pair<int, wxColour>> colours; // cells with a colour of their own
    wxString label;             // columns only
    int width = 0;              // columns only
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
    Shape shape = Shape::None;
    int at = 0, count = 0;             // inserted rows or column
    std::vector<RemovedLine> removed;  // deleted rows or columns, in the order they went

    bool IsEmpty() const;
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

    // The recorded change; the recorder is empty afterwards.
    TableChange Take();

private:
    wxGrid* m_grid;
    CueTable* m_table; // null when the grid holds another kind of table
    TableChange m_change;
};

// Empties every cell of the grid; the change holds the texts it took, each once.
TableChange ClearAllCells(wxGrid* grid);

// The grid seen through the table seam, with every cell write recorded.
#include "app/grid_table.h"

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

private:
    ChangeRecorder& m_recorder;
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

private:
    wxGrid* m_grid;
    TableChange m_change;
};

#endif
