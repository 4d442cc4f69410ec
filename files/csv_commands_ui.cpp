/*
 * Runs the CSV import and export commands on the grid. Import reads the whole file, checks it with
 * SurveyCsvTable and FitsLoadLimit, and asks about line breaks; only then does it reset the
 * document and fill the grid, so any refusal leaves the table as it was. Export commits the open
 * cell edit, picks a path, formats the stored area, writes it with WriteFileSafely and then
 * reports text left out. Both start their file dialogs in StartDirectory: the document's folder,
 * or the home directory when it has none.
 */
#include "files/csv_commands_ui.h"

#include "files/csv_table.h"
#include "files/file_commands_ui.h"
#include "files/safe_write.h"
#include "files/stored_area.h"
#include "files/stored_area_ui.h"
#include "files/table_format.h"
#include "grid/chosen_path.h"
#include "grid/cue_grid.h"
#include "grid/document.h"
#include "grid/entry_line.h"
#include "grid/grid_table.h"
#include "grid/text_bytes.h"
#include "grid/window_services.h"
#include "grid/work_signs_ui.h"

#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/grid.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

namespace
{
const char* const kCsvWildcard = "CSV files (*.csv)|*.csv";

void ShowNotImported(const wxString& path, const wxString& reason)
{
    wxMessageDialog(nullptr,
                    wxString::Format("The CSV file could not be imported:\n%s\n\n%s\n\nThe table "
                                     "was not changed.",
                                     path, reason),
                    "Warning", wxOK | wxICON_WARNING)
        .ShowModal();
}
} // namespace

wxString CsvCommands::StartDirectory() const
{
    return m_document.Folder().empty() ? wxGetHomeDir() : m_document.Folder();
}

void CsvCommands::OnImportCsv(wxCommandEvent&)
{
    // The open edit is committed before SaveBeforeStep, so the table that step sees includes the
    // text being typed.
    CommitCellEdit(m_grid);
    // A false answer stops the import before any file dialog opens.
    if (!m_files.SaveBeforeStep())
        return;
    const wxString path = ChooseFile(m_window.MainWindow(), "Import CSV", StartDirectory(), "",
                                     kCsvWildcard, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (!path.empty())
        ImportPath(path);
}

bool CsvCommands::ImportPath(const wxString& path)
{
    std::string bytes;
    std::string why;
    if (!ReadRegularFile(TextToBytes(path), bytes, why))
    {
        ShowNotImported(path, wxString(why));
        return false;
    }
    // The busy sign lives until ImportPath returns, so it covers the survey and the fill.
    const BusySign busy = BusySign::ForBytes(static_cast<long long>(bytes.size()));
    CsvSurvey survey;
    CsvError error;
    // The survey only reads the bytes; the table is untouched until every check below has passed.
    if (!SurveyCsvTable(bytes, survey, error))
    {
        ShowNotImported(path, wxString::Format("Line %d: %s.", error.line, error.what));
        return false;
    }
    wxString reason;
    // The extent is the survey's: rows are the records after the labels, and columns are the
    // widest record.
    if (!FitsLoadLimit(TableExtent{survey.rows, survey.cols}, reason))
    {
        ShowNotImported(path, reason);
        return false;
    }
    // The question is asked only when the survey found a break; Cancel returns false with the
    // table unchanged.
    if (survey.AnyBreaks() && !AcceptBreaksAsSpaces(path, survey))
        return false;

    // As Open: a fresh table and history. The table is untitled, so Save asks for a table file
    // name, and it is modified until saved, since no file holds it as it is.
    wxString dir, name;
    SplitChosenPath(path, dir, name);
    m_files.ResetDocument();
    m_document.ClearHistory();
    m_document.SetFolder(dir);
    {
        // The locker batches redraws while the grid grows and fills; it is released when the inner
        // scope ends, before the cursor and checks are refreshed.
        wxGridUpdateLocker batch(m_grid);
        // The grid must already have the survey's rows and columns, because FillFromCsvTable
        // writes nothing outside the table.
        GrowGrid(m_grid, survey.rows, survey.cols);
        GridTable table(m_grid);
        FillFromCsvTable(bytes, table);
    }
    // Every cell may have changed, so the remembered stored area no longer holds.
    m_storedArea.Forget();
    m_window.RefreshChecks();
    m_entry.FollowCursorCell(m_grid);
    m_document.MarkNeverSaved();
    return true;
}

bool CsvCommands::AcceptBreaksAsSpaces(const wxString& path, const CsvSurvey& survey)
{
    // This is the limit handed to RowRanges for the rows it names.
    static constexpr size_t kRanges = 8;
    wxString where;
    // With broken labels and one broken row, where reads "the column labels and row " followed by
    // RowRanges' text.
    if (survey.labelsWithBreaks)
        where = "the column labels";
    if (!survey.rowsWithBreaks.empty())
    {
        if (!where.empty())
            where += " and ";
        where += wxString::Format("%s %s", survey.rowsWithBreaks.size() == 1 ? "row" : "rows",
                                  RowRanges(survey.rowsWithBreaks, kRanges));
    }
    wxMessageDialog prompt(
        nullptr,
        wxString::Format("%s\nholds line breaks inside fields, in %s.\n\nA table cell or label "
                         "holds no line break. Import the file with each line break made a "
                         "space, as Paste does?",
                         path, where),
        "Warning", wxOK | wxCANCEL | wxICON_WARNING);
    // The OK button is renamed to say what it does; Cancel keeps its stock label.
    prompt.SetOKCancelLabels("Import with Spaces", wxID_CANCEL);
    return prompt.ShowModal() == wxID_OK;
}

void CsvCommands::OnExportCsv(wxCommandEvent&)
{
    // Text still being typed in a cell is what the operator sees: it goes in first.
    CommitCellEdit(m_grid);
    // An empty path means the operator cancelled.
    const wxString path = ChooseExportPath();
    if (!path.empty())
        ExportTo(path);
}

wxString CsvCommands::ChooseExportPath()
{
    // The offered name comes from CsvNameFor, so "show.tbl" offers "show.csv". The conversion runs
    // through bytes because CsvNameFor works on std::string.
    const wxString offered = BytesToText(CsvNameFor(TextToBytes(m_document.Name())));
    // The dialog opens again whenever the operator declines to replace a file that the added
    // ".csv" would name.
    for (;;)
    {
        const wxString chosen =
            ChooseFile(m_window.MainWindow(), "Export as CSV", StartDirectory(), offered,
                       kCsvWildcard, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
        if (chosen.empty())
            return chosen;
        wxString dir, typed;
        SplitChosenPath(chosen, dir, typed);
        const wxString name = BytesToText(CsvFileName(TextToBytes(typed)));
        // When the name is unchanged it already had an extension, and wxFD_OVERWRITE_PROMPT has
        // already asked about it.
        if (name == typed)
            return chosen;
        // The dialog asked about the name as typed; with ".csv" added it may name a file that is
        // there.
        const wxString path = JoinPath(dir, name);
        // For example, "act1" typed becomes "act1.csv"; if that file is absent, it is used without
        // a question.
        if (!wxFileName::Exists(path))
            return path;
        wxMessageDialog prompt(nullptr, wxString::Format("%s\nexists. Replace it?", path),
                               "Warning", wxYES_NO | wxNO_DEFAULT | wxICON_WARNING);
        if (prompt.ShowModal() == wxID_YES)
            return path;
    }
}

bool CsvCommands::ExportTo(const wxString& path)
{
    // The busy sign is sized by the table's cell count and lasts through formatting and writing.
    const BusySign busy(TableCells(m_grid));
    std::string bytes;
    {
        wxGridUpdateLocker batch(m_grid);
        const GridTable table(m_grid);
        bytes = FormatCsvTable(table);
    }
    std::string why;
    // On failure the document is left as it is, and the message carries WriteFileSafely's reason.
    if (!WriteFileSafely(TextToBytes(path), bytes, why))
    {
        wxMessageDialog(
            nullptr,
            wxString::Format("The CSV file could not be written:\n%s\n\n%s", path, wxString(why)),
            "Warning", wxOK | wxICON_WARNING)
            .ShowModal();
        return false;
    }
    // As a save, the export leaves out text outside the stored area: the operator is told.
    m_storedArea.Forget();
    const LeftOut out = m_storedArea.FindLeftOut();
    if (out.Any())
        wxMessageDialog(nullptr,
                        "The CSV file was written, but cells holding text were left out of it, "
                        "as a save leaves them out.\n" +
                            wxString(DescribeLeftOut(out, m_storedArea.Get())),
                        "Warning", wxOK | wxICON_WARNING)
            .ShowModal();
    return true;
}
