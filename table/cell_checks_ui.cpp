#include "table/cell_checks_ui.h"

#include "grid/grid_table.h"
#include "grid/text_bytes.h"
#include "table/column_kind.h"
#include "table/kind_colours_ui.h"

namespace
{
// A relative media path is taken from the table's folder.
std::string Resolve(const std::string& folder, const std::string& path)
{
    if (path.empty() || path[0] == '/' || folder.empty())
        return path;
    return folder.back() == '/' ? folder + path : folder + "/" + path;
}
} // namespace

wxColour WarningColour(const CellPalette& palette, CellProblem problem)
{
    const std::optional<Rgb> warning = palette.Warning(problem);
    return warning ? ToColour(*warning) : wxNullColour;
}

wxColour OutsideColour(const CellPalette& palette) { return ToColour(palette.outside); }

CellProblem CheckCell(const wxGrid* grid, FileCheckCache& files, const std::string& folder, int row,
                      int col, FileState* fileState)
{
    if (!IsCellInside(grid, row, col))
        return CellProblem::None;
    const std::string label = LabelKinds(grid, col);
    if (!IsTimeColumn(label) && !IsFileColumn(label))
        return CellProblem::None;
    // The grid asks for every cell it draws, so a long text is read only as far as the checks
    // can tell it apart: a timecode has 11 bytes, and a text too long for a path names no file.
    size_t length = 0;
    const std::string text = TextToBytes(CellBeginning(grid, row, col, kPathLimit, length));
    FileState file = FileState::Unknown;
    if (IsFileColumn(label) && !text.empty())
        file = length >= kPathLimit ? FileState::Missing : files.Lookup(Resolve(folder, text));
    if (fileState)
        *fileState = file;
    return ProblemOf(label, text, file);
}

wxGridCellAttr* CheckedAttrProvider::GetAttr(int row, int col,
                                             wxGridCellAttr::wxAttrKind kind) const
{
    wxGridCellAttr* attr = wxGridCellAttrProvider::GetAttr(row, col, kind);
    // Only the attributes the grid draws with carry the mark; a cell's own stay as they are.
    if (kind != wxGridCellAttr::Any)
        return attr;
    const wxColour warning =
        m_outside(row, col)
            ? OutsideColour(*m_palette)
            : WarningColour(*m_palette, CheckCell(m_grid, *m_files, m_folder(), row, col));
    // A cell's own text colour is a kind's mark, kept through undo whatever the theme; the
    // shade it is drawn in comes from the palette.
    const bool ownText = attr && attr->HasTextColour();
    if (!warning.IsOk() && !ownText)
        return attr;
    wxGridCellAttr* marked = attr ? attr->Clone() : new wxGridCellAttr;
    if (attr)
        attr->DecRef();
    if (warning.IsOk())
        marked->SetBackgroundColour(warning);
    if (ownText)
        marked->SetTextColour(
            ToColour(DrawnTextColour(*m_palette, ToRgb(marked->GetTextColour()))));
    return marked;
}
