#include "table/column_autosize_ui.h"

#include "grid/colour_attr_provider.h"
#include "grid/cue_cell_renderer.h"
#include "grid/cue_grid.h"
#include "grid/cue_table.h"
#include "table/auto_width.h"
#include "table/text_width_model.h"
#include "table/work_signs.h"

#include <wx/dcclient.h>
#include <wx/grid.h>
#include <wx/headerctrl.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>

namespace
{
// The grid's own measurement of a text, in the DC's font: what its string renderer asks.
class DcMeasurer : public TextMeasurer
{
public:
    explicit DcMeasurer(wxDC& dc) : m_dc(dc) {}

    int Width(std::wstring_view text) override
    {
        return m_dc.GetTextExtent(wxString(text.data(), text.size())).x;
    }
    std::vector<int> ClusterEnds(std::wstring_view text) override
    {
        wxArrayInt ends;
        m_dc.GetPartialTextExtents(wxString(text.data(), text.size()), ends);
        return std::vector<int>(ends.begin(), ends.end());
    }

private:
    wxDC& m_dc;
};

std::wstring_view View(const wxString& text)
{
    return std::wstring_view(text.wx_str(), text.length());
}

// Whether the renderer measures a cell as the toolkit's string renderer does. The window's own
// renderer draws from the part of a text that can show, but measures as the one it derives from.
bool MeasuresAsString(const wxGridCellRenderer* renderer)
{
    return renderer && (typeid(*renderer) == typeid(wxGridCellStringRenderer) ||
                        typeid(*renderer) == typeid(CueCellRenderer));
}

// Whether an attribute changes how its cells are measured: a font, a renderer or a span.
bool ChangesMeasure(const wxGridCellAttrPtr& attr)
{
    return attr && (attr->HasFont() || attr->HasRenderer() || attr->HasSize());
}

// Which cells the grid measures as plain text: with its string renderer, in its default cell
// font, each alone.
class PlainCells
{
public:
    explicit PlainCells(CueGrid* grid) : m_grid(grid)
    {
        wxGridTableBase* table = grid->GetTable();
        // Tables whose every cell is of the string type.
        const bool strings =
            typeid(*table) == typeid(CueTable) || typeid(*table) == typeid(wxGridStringTable);
        wxGridCellRenderer* renderer = grid->GetDefaultRendererForType(wxGRID_VALUE_STRING);
        const bool plainRenderer = MeasuresAsString(renderer);
        if (renderer)
            renderer->DecRef();
        m_provider = table->GetAttrProvider();
        const bool storedOnly = !m_provider ||
                                typeid(*m_provider) == typeid(wxGridCellAttrProvider) ||
                                dynamic_cast<const ColourAttrProvider*>(m_provider);
        m_stored = strings && plainRenderer && storedOnly;
        if (m_stored && m_provider)
        {
            m_rowChanges.resize(static_cast<size_t>(grid->GetNumberRows()));
            for (int row = 0; row < grid->GetNumberRows(); ++row)
                m_rowChanges[static_cast<size_t>(row)] = ChangesMeasure(
                    wxGridCellAttrPtr(m_provider->GetAttr(row, 0, wxGridCellAttr::Row)));
        }
    }

    // The table asks for a column to be measured with its first cell's attributes.
    bool ByFirstCell(int col) const { return m_grid->GetTable()->CanMeasureColUsingSameAttr(col); }

    bool IsPlain(int row, int col)
    {
        if (!m_stored)
        {
            // Any other table or provider: the attributes the grid itself would use.
            const wxGridCellAttrPtr attr = m_grid->CellAttrPtr(row, col);
            if (attr->HasFont() || attr->HasSize())
                return false;
            const wxGridCellRendererPtr renderer = attr->GetRendererPtr(m_grid, row, col);
            return MeasuresAsString(renderer.get());
        }
        if (!m_provider)
            return true;
        if (m_colChanges.empty())
        {
            m_colChanges.resize(static_cast<size_t>(m_grid->GetNumberCols()));
            for (int c = 0; c < m_grid->GetNumberCols(); ++c)
                m_colChanges[static_cast<size_t>(c)] = ChangesMeasure(
                    wxGridCellAttrPtr(m_provider->GetAttr(0, c, wxGridCellAttr::Col)));
        }
        if (m_colChanges[static_cast<size_t>(col)] || m_rowChanges[static_cast<size_t>(row)])
            return false;
        return !ChangesMeasure(
            wxGridCellAttrPtr(m_provider->GetAttr(row, col, wxGridCellAttr::Cell)));
    }

private:
    CueGrid* m_grid;
    const wxGridCellAttrProvider* m_provider = nullptr;
    bool m_stored = false; // the store of attributes tells every cell's measure
    std::vector<char> m_rowChanges;
    std::vector<char> m_colChanges;
};

// A cell's best width as the grid's auto-size takes it: from its renderer, with its attributes,
// a spanning cell's width shared among the columns it covers.
int ToolkitCellWidth(CueGrid* grid, wxDC& dc, int row, int col)
{
    int rows = 1;
    int cols = 1;
    const wxGrid::CellSpan span = grid->GetCellSize(row, col, &rows, &cols);
    if (span == wxGrid::CellSpan_Inside)
    {
        row += rows;
        col += cols;
        grid->GetCellSize(row, col, &rows, &cols);
    }
    const wxGridCellAttrPtr attr = grid->CellAttrPtr(row, col);
    const wxGridCellRendererPtr renderer = attr->GetRendererPtr(grid, row, col);
    if (!renderer)
        return 0;
    int width = renderer->GetBestWidth(*grid, *attr, dc, row, col, grid->GetRowHeight(row));
    if (span != wxGrid::CellSpan_None)
        width /= cols;
    return width;
}

// A column the table has measured with its first cell's attributes and renderer, as the grid
// does it: the renderer's width for the whole column when it has one, else every cell's.
int ToolkitWidestByFirstCell(CueGrid* grid, wxDC& dc, int col, const std::vector<int>& rows)
{
    wxGridCellAttrPtr attr;
    wxGridCellRendererPtr renderer;
    int widest = 0;
    for (int shown : rows)
    {
        int row = shown;
        int c = col;
        int spanRows = 1;
        int spanCols = 1;
        const wxGrid::CellSpan span = grid->GetCellSize(row, c, &spanRows, &spanCols);
        if (span == wxGrid::CellSpan_Inside)
        {
            row += spanRows;
            c += spanCols;
            grid->GetCellSize(row, c, &spanRows, &spanCols);
        }
        if (!attr)
        {
            attr = grid->CellAttrPtr(row, c);
            renderer = attr->GetRendererPtr(grid, row, c);
            const int whole = renderer ? renderer->GetMaxBestSize(*grid, *attr, dc).x : -1;
            if (whole != wxDefaultCoord)
                return whole;
        }
        if (!renderer)
            continue;
        int width = renderer->GetBestWidth(*grid, *attr, dc, row, c, grid->GetRowHeight(row));
        if (span != wxGrid::CellSpan_None)
            width /= spanCols;
        widest = std::max(widest, width);
    }
    return widest;
}

// The labels' widths with the margin the grid puts around them (a native header's own). The
// label font's model gives those it knows exactly; the first of them is measured as well, and
// a difference drops the model.
class LabelExtents
{
public:
    LabelExtents(wxGrid* grid, wxDC& dc, TextWidthModel& model, TextMeasurer& measurer, int margin,
                 long& measured)
        : m_grid(grid), m_dc(dc), m_model(model), m_measurer(measurer), m_margin(margin),
          m_measured(measured)
    {
    }

    // The column's label extent; the DC is left in the label font.
    int Extent(int col)
    {
        if (m_grid->IsUsingNativeHeader())
            return m_grid->GetGridColHeader()->GetColumnTitleWidth(static_cast<unsigned>(col));
        m_dc.SetFont(m_grid->GetLabelFont());
        const wxString label = m_grid->GetColLabelValue(col);
        if (m_grid->GetColLabelTextOrientation() == wxVERTICAL)
        {
            ++m_measured;
            return m_dc.GetMultiLineTextExtent(label).y + m_margin;
        }
        const std::optional<WidthBounds> bounds = m_model.Bounds(View(label), m_measurer);
        const bool exact = bounds && bounds->IsExact();
        if (exact && m_checked)
            return bounds->low + m_margin;
        const int width = m_dc.GetMultiLineTextExtent(label).x;
        ++m_measured;
        if (exact)
        {
            m_checked = true;
            m_contradicted = width != bounds->low;
        }
        return width + m_margin;
    }

    bool Contradicted() const { return m_contradicted; }

private:
    wxGrid* m_grid;
    wxDC& m_dc;
    TextWidthModel& m_model;
    TextMeasurer& m_measurer;
    int m_margin;
    long& m_measured;
    bool m_checked = false;
    bool m_contradicted = false;
};

// The widths of texts measured already, for cells that repeat a text. A look-up costs a
// tenth of a measurement or so; when the first thousand texts measured seldom repeat, looking
// stops. Only our own table's texts are kept, in place: they stay where they are while the
// auto-size runs (its progress dialog keeps the window from input).
class MeasuredTexts
{
public:
    explicit MeasuredTexts(bool inPlace) : m_on(inPlace) {}

    std::optional<int> Find(std::wstring_view text)
    {
        if (!m_on)
            return std::nullopt;
        ++m_lookups;
        const auto found = m_widths.find(text);
        if (found == m_widths.end())
            return std::nullopt;
        ++m_hits;
        return found->second;
    }

    void Add(std::wstring_view text, int width)
    {
        constexpr long kTrial = 1024;
        constexpr size_t kMost = 65536;
        if (!m_on)
            return;
        if (m_lookups >= kTrial && m_hits * 16 < m_lookups)
        {
            m_on = false;
            m_widths.clear();
        }
        else if (m_widths.size() < kMost)
            m_widths.emplace(text, width);
    }

private:
    bool m_on;
    long m_lookups = 0;
    long m_hits = 0;
    std::unordered_map<std::wstring_view, int> m_widths;
};

// Measurements between two looks at the clock and the Cancel button.
constexpr long kMeasuresPerLook = 16;
} // namespace

ColumnAutoSizer::ColumnAutoSizer() = default;
ColumnAutoSizer::~ColumnAutoSizer() = default;

TextWidthModel& ColumnAutoSizer::ModelFor(const wxFont& font, wxDC& dc, TextMeasurer& measurer)
{
    dc.SetFont(font);
    std::unique_ptr<TextWidthModel>& model = m_models[font.GetNativeFontInfoDesc()];
    if (!model || !model->StillMatches(measurer))
        model = std::make_unique<TextWidthModel>(measurer);
    return *model;
}

std::optional<std::vector<int>> ColumnAutoSizer::Compute(CueGrid* grid, WorkProgress& progress)
{
    m_report = AutoSizeReport();
    // A contradiction drops the model it showed wrong, and everything is worked out again.
    for (;;)
    {
        wxClientDC dc(grid->GetGridWindow());
        DcMeasurer measurer(dc);
        TextWidthModel& labels = ModelFor(grid->GetLabelFont(), dc, measurer);
        const wxFont cellFont = grid->GetDefaultCellFont();
        TextWidthModel& cells = ModelFor(cellFont, dc, measurer);
        bool contradicted = false;
        std::optional<std::vector<int>> widths =
            Widths(grid, dc, cellFont, cells, labels, measurer, progress, contradicted);
        if (!contradicted)
            return widths;
        m_report.contradicted = true;
    }
}

std::optional<std::vector<int>>
ColumnAutoSizer::Widths(CueGrid* grid, wxDC& dc, const wxFont& cellFont, TextWidthModel& model,
                        TextWidthModel& labelModel, TextMeasurer& measurer, WorkProgress& progress,
                        bool& contradicted)
{
    m_report.cells = 0;
    m_report.measured = 0;
    const int cols = grid->GetNumberCols();
    std::vector<int> widths(static_cast<size_t>(cols));
    for (int col = 0; col < cols; ++col)
        widths[static_cast<size_t>(col)] = grid->GetColSize(col);
    // Hidden rows are left out of the widths, as the grid leaves them out.
    std::vector<int> rows;
    for (int row = 0; row < grid->GetNumberRows(); ++row)
        if (grid->IsRowShown(row))
            rows.push_back(row);
    PlainCells plain(grid);
    // The columns worked out cell by cell: not hidden, not measured by their first cell.
    std::vector<char> byCells(static_cast<size_t>(cols));
    for (int col = 0; col < cols; ++col)
        byCells[static_cast<size_t>(col)] =
            widths[static_cast<size_t>(col)] != 0 && !plain.ByFirstCell(col);

    const CueTable* table = CueTableOf(grid);
    // Our own table's texts are read in place; another table's are copied.
    wxString copied;
    auto text = [&](int row, int col) -> const wxString& {
        if (table)
            return table->Text(row, col);
        copied = grid->GetCellValue(row, col);
        return copied;
    };

    // The share of the work done, for the progress. A measurement costs about as much as
    // bounding kMeasureCost cells; while the cells are bounded, those without bounds so far
    // tell how many will be measured.
    constexpr double kMeasureCost = 50;
    double done = 0;
    long sinceLook = 0;
    auto look = [&](long step) {
        sinceLook += step;
        if (sinceLook < kMeasuresPerLook)
            return true;
        sinceLook = 0;
        return progress.Carry(done);
    };

    // Every cell bounded (or measured, when the grid measures it otherwise), row by row: the
    // texts lie in memory in that order.
    std::vector<WidestCell> columns(static_cast<size_t>(cols));
    double bounded = 0;
    double unbounded = 0;
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const int row = rows[i];
        if (bounded > 0)
            done = static_cast<double>(i) / static_cast<double>(rows.size()) * bounded /
                   (bounded + kMeasureCost * unbounded);
        for (int col = 0; col < cols; ++col)
        {
            if (!byCells[static_cast<size_t>(col)])
                continue;
            WidestCell& column = columns[static_cast<size_t>(col)];
            if (!plain.IsPlain(row, col))
            {
                column.AddKnown(ToolkitCellWidth(grid, dc, row, col));
                ++m_report.measured;
                dc.SetFont(cellFont);
                if (!look(1))
                    return std::nullopt;
                continue;
            }
            ++bounded;
            const wxString& cell = text(row, col);
            if (cell.empty())
                continue;
            const std::optional<WidthBounds> bounds = model.Bounds(View(cell), measurer);
            unbounded += !bounds;
            column.Add(row, bounds);
        }
        // Bounding is fast, but learning and other scripts' cells are not: a look now and then
        // (at least every kMeasuresPerLook rows, however few the columns).
        if (!look(std::max(1, cols / 32)))
            return std::nullopt;
    }

    // Then the cells that might be the widest of each column are measured.
    size_t candidates = 0;
    for (const WidestCell& column : columns)
        candidates += column.Candidates();
    const long measuredBefore = m_report.measured;
    MeasuredTexts measured(table != nullptr);
    auto measure = [&](int row, int col) -> std::optional<int> {
        const wxString& cell = text(row, col);
        if (const std::optional<int> known = measured.Find(View(cell)))
            return known;
        const int width = dc.GetMultiLineTextExtent(cell).x;
        ++m_report.measured;
        measured.Add(View(cell), width);
        done = (bounded + kMeasureCost * static_cast<double>(m_report.measured - measuredBefore)) /
               (bounded + kMeasureCost * static_cast<double>(candidates));
        if (!look(1))
            return std::nullopt;
        return width;
    };

    LabelExtents labels(grid, dc, labelModel, measurer, grid->FromDIP(10), m_report.measured);
    for (int col = 0; col < cols; ++col)
    {
        // A hidden column is not auto-sized.
        if (widths[static_cast<size_t>(col)] == 0)
            continue;
        m_report.cells += static_cast<long>(rows.size());
        int widest = 0;
        if (!byCells[static_cast<size_t>(col)])
        {
            widest = ToolkitWidestByFirstCell(grid, dc, col, rows);
            m_report.measured += static_cast<long>(rows.size());
            dc.SetFont(cellFont);
        }
        else
        {
            const WidestCell::Outcome outcome = columns[static_cast<size_t>(col)].Resolve(
                [&](int row) { return measure(row, col); }, widest);
            if (outcome == WidestCell::Outcome::Cancelled)
                return std::nullopt;
            if (outcome == WidestCell::Outcome::Contradicted)
            {
                model.Distrust();
                contradicted = true;
                return std::nullopt;
            }
        }
        ColumnSizing sizing;
        sizing.widestCell = widest;
        sizing.labelExtent = labels.Extent(col);
        if (labels.Contradicted())
        {
            labelModel.Distrust();
            contradicted = true;
            return std::nullopt;
        }
        sizing.margin = grid->FromDIP(10);
        sizing.defaultWidth = grid->GetDefaultColSize();
        sizing.minimalWidth = grid->ColMinimalWidth(col);
        dc.SetFont(cellFont);
        widths[static_cast<size_t>(col)] = AutoSizedWidth(sizing);
        if (!progress.Carry(done))
            return std::nullopt;
    }
    return widths;
}
