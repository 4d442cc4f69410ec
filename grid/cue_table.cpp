#include "grid/cue_table.h"

#include "table/column_kind.h"

#include <algorithm>

CueTable::CueTable(int rows, int cols)
    : m_rows(static_cast<size_t>(std::max(rows, 0)), Row(static_cast<size_t>(std::max(cols, 0)))),
      m_cols(std::max(cols, 0))
{
}

wxString CueTable::GetValue(int row, int col)
{
    return Contains(row, col) ? m_rows[row][col] : wxString();
}

void CueTable::SetValue(int row, int col, const wxString& text)
{
    if (Contains(row, col))
        m_rows[row][col] = text;
}

bool CueTable::IsEmptyCell(int row, int col)
{
    return !Contains(row, col) || m_rows[row][col].empty();
}

void CueTable::Clear()
{
    for (Row& row : m_rows)
        for (wxString& text : row)
            text.clear();
}

void CueTable::Notify(int message, int first, int second)
{
    if (wxGrid* grid = GetView())
    {
        wxGridTableMessage msg(this, message, first, second);
        grid->ProcessTableMessage(msg);
    }
}

bool CueTable::InsertRows(size_t pos, size_t count)
{
    if (pos >= m_rows.size())
        return AppendRows(count);
    m_rows.insert(m_rows.begin() + static_cast<std::ptrdiff_t>(pos), count,
                  Row(static_cast<size_t>(m_cols)));
    Notify(wxGRIDTABLE_NOTIFY_ROWS_INSERTED, static_cast<int>(pos), static_cast<int>(count));
    return true;
}

bool CueTable::AppendRows(size_t count)
{
    m_rows.insert(m_rows.end(), count, Row(static_cast<size_t>(m_cols)));
    Notify(wxGRIDTABLE_NOTIFY_ROWS_APPENDED, static_cast<int>(count));
    return true;
}

void CueTable::AppendFilledRows(std::vector<Row>& rows)
{
    if (rows.empty())
        return;
    const size_t count = rows.size();
    m_rows.reserve(m_rows.size() + count);
    for (Row& row : rows)
        m_rows.push_back(std::move(row));
    rows.clear();
    Notify(wxGRIDTABLE_NOTIFY_ROWS_APPENDED, static_cast<int>(count));
}

bool CueTable::DeleteRows(size_t pos, size_t count)
{
    if (pos >= m_rows.size())
        return false;
    count = std::min(count, m_rows.size() - pos);
    const auto first = m_rows.begin() + static_cast<std::ptrdiff_t>(pos);
    m_rows.erase(first, first + static_cast<std::ptrdiff_t>(count));
    Notify(wxGRIDTABLE_NOTIFY_ROWS_DELETED, static_cast<int>(pos), static_cast<int>(count));
    return true;
}

namespace
{
// wxString has no move: inserting into or erasing from the middle of a row would copy every text
// after the place, and a column at a time over a large table that is millions of copies. The
// texts change places by swapping instead.
void InsertEmpty(CueTable::Row& row, size_t pos, size_t count)
{
    const size_t before = row.size();
    if (row.capacity() < before + count)
    {
        // Grown storage would be filled by copying; the texts are swapped into a new row.
        CueTable::Row grown(before + count);
        for (size_t i = 0; i < before; ++i)
            grown[i < pos ? i : i + count].swap(row[i]);
        row.swap(grown);
        return;
    }
    row.resize(before + count);
    for (size_t i = before; i-- > pos;)
        row[i].swap(row[i + count]);
}

void EraseRun(CueTable::Row& row, size_t pos, size_t count)
{
    for (size_t i = pos; i + count < row.size(); ++i)
        row[i].swap(row[i + count]);
    row.resize(row.size() - count);
}
} // namespace

bool CueTable::InsertCols(size_t pos, size_t count)
{
    if (pos >= static_cast<size_t>(m_cols))
        return AppendCols(count);
    // Stored labels move right with their columns; the new ones take the default label of
    // their place.
    if (!m_colLabels.empty())
    {
        const size_t at = std::min(pos, m_colLabels.size());
        m_colLabels.insert(m_colLabels.begin() + static_cast<std::ptrdiff_t>(at), count,
                           ColLabel());
        for (size_t i = at; i < at + count; ++i)
            m_colLabels[i] = MakeColLabel(wxGridTableBase::GetColLabelValue(static_cast<int>(i)));
    }
    for (Row& row : m_rows)
        InsertEmpty(row, pos, count);
    m_cols += static_cast<int>(count);
    Notify(wxGRIDTABLE_NOTIFY_COLS_INSERTED, static_cast<int>(pos), static_cast<int>(count));
    return true;
}

bool CueTable::AppendCols(size_t count)
{
    for (Row& row : m_rows)
        row.insert(row.end(), count, wxString());
    m_cols += static_cast<int>(count);
    Notify(wxGRIDTABLE_NOTIFY_COLS_APPENDED, static_cast<int>(count));
    return true;
}

bool CueTable::DeleteCols(size_t pos, size_t count)
{
    const size_t cols = static_cast<size_t>(m_cols);
    if (pos >= cols)
        return false;
    // With columns moved on screen the position names a column by its place; the table
    // keeps them in their own order.
    const size_t at =
        GetView() ? static_cast<size_t>(GetView()->GetColAt(static_cast<int>(pos))) : pos;
    count = std::min(count, cols - at);
    if (at < m_colLabels.size())
    {
        const auto first = m_colLabels.begin() + static_cast<std::ptrdiff_t>(at);
        m_colLabels.erase(
            first, first + static_cast<std::ptrdiff_t>(std::min(count, m_colLabels.size() - at)));
    }
    for (Row& row : m_rows)
        EraseRun(row, at, count);
    m_cols -= static_cast<int>(count);
    Notify(wxGRIDTABLE_NOTIFY_COLS_DELETED, static_cast<int>(pos), static_cast<int>(count));
    return true;
}

wxString CueTable::GetRowLabelValue(int row)
{
    if (row >= 0 && static_cast<size_t>(row) < m_rowLabels.size())
        return m_rowLabels[row];
    return wxGridTableBase::GetRowLabelValue(row);
}

wxString CueTable::GetColLabelValue(int col)
{
    if (const wxString* stored = StoredColLabel(col))
        return *stored;
    return wxGridTableBase::GetColLabelValue(col);
}

const wxString* CueTable::StoredRowLabel(int row) const
{
    return row >= 0 && static_cast<size_t>(row) < m_rowLabels.size() ? &m_rowLabels[row] : nullptr;
}

const wxString* CueTable::StoredColLabel(int col) const
{
    return col >= 0 && static_cast<size_t>(col) < m_colLabels.size() ? &m_colLabels[col].text
                                                                     : nullptr;
}

std::string CueTable::ColLabelKinds(int col) const
{
    // The toolkit's default labels are letters alone.
    return col >= 0 && static_cast<size_t>(col) < m_colLabels.size() ? m_colLabels[col].kinds
                                                                     : std::string();
}

std::string CueTable::KindsOf(const wxString& label)
{
    // The suffixes are ASCII, so the label holds one as characters exactly when its bytes hold
    // it: a byte of a longer UTF-8 sequence is never ASCII.
    return KindSuffixesOf(
        [&label](const char* suffix) { return label.find(suffix) != wxString::npos; });
}

void CueTable::SetRowLabelValue(int row, const wxString& label)
{
    if (row < 0)
        return;
    // Labels before it that were never set keep showing their defaults.
    for (int i = static_cast<int>(m_rowLabels.size()); i <= row; ++i)
        m_rowLabels.push_back(wxGridTableBase::GetRowLabelValue(i));
    m_rowLabels[row] = label;
}

void CueTable::SetColLabelValue(int col, const wxString& label)
{
    if (col < 0)
        return;
    for (int i = static_cast<int>(m_colLabels.size()); i <= col; ++i)
        m_colLabels.push_back(MakeColLabel(wxGridTableBase::GetColLabelValue(i)));
    m_colLabels[col].text = label;
    m_colLabels[col].kinds = KindsOf(label);
}

CueTable* CueTableOf(const wxGrid* grid)
{
    return grid ? dynamic_cast<CueTable*>(grid->GetTable()) : nullptr;
}
