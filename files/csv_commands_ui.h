// File/Import CSV and File/Export as CSV: a round trip through a spreadsheet. Import replaces
// the table as Open does, after the same question; export writes what a save stores and leaves
// the document as it is.
#ifndef TAVREL_FILES_CSV_COMMANDS_UI_H
#define TAVREL_FILES_CSV_COMMANDS_UI_H

#include <wx/event.h>
#include <wx/string.h>

class Document;
class EntryLine;
struct CsvSurvey;
class FileCommands;
class StoredAreaCache;
class WindowServices;
class wxGrid;

class CsvCommands : public wxEvtHandler
{
public:
    CsvCommands(Document& document, wxGrid* grid, EntryLine& entry, StoredAreaCache& storedArea,
                WindowServices& window, FileCommands& files)
        : m_document(document), m_grid(grid), m_entry(entry), m_storedArea(storedArea),
          m_window(window), m_files(files)
    {
    }

    void OnImportCsv(wxCommandEvent& event);
    void OnExportCsv(wxCommandEvent& event);

    // Reads the CSV file whole and makes it the working table, untitled and modified, with a
    // fresh undo history; false, said to the operator, when it cannot be read or the operator
    // stops. The table is left as it was until the file is known to be good.
    bool ImportPath(const wxString& path);
    // Writes the table's stored area to the file; false, said to the operator, when it cannot.
    bool ExportTo(const wxString& path);

private:
    wxString StartDirectory() const;
    // The path the operator chose for the export, ".csv" added when the name has no extension;
    // empty when cancelled.
    wxString ChooseExportPath();
    // Whether the operator agrees to line breaks in the file becoming spaces.
    bool AcceptBreaksAsSpaces(const wxString& path, const CsvSurvey& survey);

    Document& m_document;
    wxGrid* m_grid;
    EntryLine& m_entry;
    StoredAreaCache& m_storedArea;
    WindowServices& m_window;
    FileCommands& m_files;
};

#endif
