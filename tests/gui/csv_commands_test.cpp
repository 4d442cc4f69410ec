// File/Import CSV and File/Export as CSV on the real window: the round trip through a CSV file,
// the questions asked on the way, and files refused without touching the table.
#include "gui_test.h"

#include "files/csv_table.h"
#include "grid/grid_table.h"
#include "grid/ids.h"
#include "grid/text_bytes.h"

#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include <string>

namespace
{
using FileDialog = wxExpectModal<wxFileDialog>;
using Prompt = wxExpectModal<wxMessageDialog>;

// Answers a file dialog with a path, recording how it was shown.
class RecordFileDialog : public wxExpectModalBase<wxFileDialog, RecordFileDialog>
{
public:
    struct Shown
    {
        wxString title, wildcard, name;
        long style = 0;
    };
    RecordFileDialog(Shown& shown, const wxString& path) : m_shown(shown), m_path(path) {}

protected:
    int OnInvoked(wxFileDialog* dialog) const override
    {
        m_shown = {dialog->GetMessage(), dialog->GetWildcard(), dialog->GetFilename(),
                   dialog->GetWindowStyle()};
        dialog->SetPath(m_path);
        return wxID_OK;
    }

    Shown& m_shown;
    wxString m_path;
};

// Three cues and an end mark, with kinds in the labels, a cell no spreadsheet would leave alone
// unquoted, bytes that are not UTF-8, and text a save leaves out: after the end and right of
// the last stored column.
void FillShow(wxGrid* grid)
{
    const char* labels[] = {"Name", "Sound (file)", "Go (time)", "Note"};
    for (int c = 0; c < 4; ++c)
        grid->SetColLabelValue(c, labels[c]);
    const struct
    {
        int row, col;
        std::string bytes;
    } cells[] = {
        {0, 0, "Intro"},
        {0, 1, "C:\\snd\\a.wav"},
        {0, 2, "00:00:10:00"},
        {0, 3, "say \"go\", then wait"},
        {1, 0, "Caf\xE9 scene"}, // Latin-1
        {1, 2, "00:01:00:00"},
        {2, 0, "Bows"},
        {2, 1, "\xE2\x82\xAC.wav"},
        {2, 2, "00:02:00:00"},
        {2, 5, "right of the stored columns"},
        {3, 0, "-1"},
        {5, 0, "after the end"},
    };
    for (const auto& c : cells)
        grid->SetCellValue(c.row, c.col, BytesToText(c.bytes));
}

const std::string kShowCsv = "Name,Sound (file),Go (time),Note\r\n"
                             "Intro,C:\\snd\\a.wav,00:00:10:00,\"say \"\"go\"\", then wait\"\r\n"
                             "Caf\xF4\x80\x83\xA9 scene,,00:01:00:00,\r\n"
                             "Bows,\xE2\x82\xAC.wav,00:02:00:00,\r\n"
                             "-1\r\n";

// What a save stores of the window's table, less the width line (an imported table has the
// default widths). A save that leaves text out says so.
std::string SavedWithoutWidths(TavrelFrame* frame, const wxString& path, bool leavesOut)
{
    if (leavesOut)
    {
        wxTEST_DIALOG(EXPECT_TRUE(frame->SaveTable(path)), Prompt(wxID_OK).Describe("left out"));
    }
    else
        EXPECT_TRUE(frame->SaveTable(path));
    const std::string saved = ReadBytes(path);
    return saved.substr(saved.find("\r\n") + 2);
}

class CsvCommandsTest : public FrameTest
{
protected:
    TempDir dir;
};
} // namespace

TEST_F(CsvCommandsTest, ExportedAndImportedAgainTheTableEqualsItsStoredArea)
{
    FillShow(frame->Grid());
    frame->SetDocumentName("show.tbl");
    const std::string saved = SavedWithoutWidths(frame, dir.File("show.tbl"), true);
    const wxString title = Title();
    ASSERT_TRUE(frame->IsModified()) << "a save that leaves text out keeps the mark";

    // Export: the labels and what a save stores, and the document as it was.
    wxString caption, message;
    wxTEST_DIALOG(Command(ID_EXPORT_CSV), FileDialog(dir.File("show.csv")),
                  RecordMessage(caption, message));
    EXPECT_EQ(ReadBytes(dir.File("show.csv")), kShowCsv);
    EXPECT_TRUE(message.Contains("left out")) << message;
    EXPECT_TRUE(message.Contains("Row 6: after the end")) << message;
    EXPECT_TRUE(message.Contains("Row 3: text right of column 4")) << message;
    EXPECT_EQ(Title(), title);
    EXPECT_EQ(frame->FileName(), "show.tbl");
    EXPECT_TRUE(frame->IsModified());

    // Import, after the question the modified table asks: the same stored area, untitled and
    // modified, with nothing to undo.
    wxTEST_DIALOG(Command(ID_IMPORT_CSV), Prompt(wxNO).Describe("save first?"),
                  FileDialog(dir.File("show.csv")));
    wxGrid* grid = frame->Grid();
    EXPECT_EQ(Cell(1, 0), BytesToText("Caf\xE9 scene"));
    EXPECT_EQ(TextToBytes(Cell(2, 1)), "\xE2\x82\xAC.wav");
    EXPECT_EQ(Cell(0, 3), "say \"go\", then wait");
    EXPECT_EQ(Cell(3, 0), "-1");
    EXPECT_EQ(Cell(2, 5), "");
    EXPECT_EQ(Cell(5, 0), "");
    EXPECT_EQ(grid->GetColLabelValue(1), "Sound (file)");
    EXPECT_EQ(grid->GetColLabelValue(4), "");
    EXPECT_EQ(grid->GetNumberRows(), 100);
    EXPECT_EQ(grid->GetNumberCols(), 100);
    EXPECT_EQ(Title(), "Tavrel Ver2.0 [Untitled*]");
    EXPECT_TRUE(frame->IsUntitled());
    EXPECT_TRUE(frame->IsModified());
    EXPECT_EQ(frame->DirName(), dir.Path());
    EXPECT_FALSE(frame->GetMenuBar()->IsEnabled(wxID_UNDO));
    EXPECT_EQ(frame->Entry()->GetValue(), "Intro");
    EXPECT_EQ(SavedWithoutWidths(frame, dir.File("again.tbl"), false), saved);
    EXPECT_EQ(FormatCsvTable(GridTable(grid)), kShowCsv);
}

TEST_F(CsvCommandsTest, AnImportedTableStaysModifiedUntilSaved)
{
    WriteBytes(dir.File("cues.csv"), "Name\r\nIntro\r\n");
    wxTEST_DIALOG(Command(ID_IMPORT_CSV), FileDialog(dir.File("cues.csv")));
    ASSERT_EQ(Cell(0, 0), "Intro");
    ASSERT_TRUE(frame->IsModified());

    // A change undone brings back the table as imported, which no file holds yet.
    EditInPlace(1, 0, "Bows");
    ASSERT_EQ(Cell(1, 0), "Bows");
    Command(wxID_UNDO);
    EXPECT_EQ(Cell(1, 0), "");
    EXPECT_TRUE(frame->IsModified());
    EXPECT_EQ(Title(), "Tavrel Ver2.0 [Untitled*]");

    // Save asks for a table file name; the file read is never written.
    wxTEST_DIALOG(Command(wxID_SAVE), FileDialog(dir.File("cues")));
    EXPECT_EQ(ReadBytes(dir.File("cues.csv")), "Name\r\nIntro\r\n");
    EXPECT_NE(ReadBytes(dir.File("cues.tbl")).find("\"Intro\""), std::string::npos);
    EXPECT_FALSE(frame->IsModified());
    EXPECT_EQ(Title(), "Tavrel Ver2.0 [cues.tbl]");
}

TEST_F(CsvCommandsTest, ImportAsksTheQuestionOpenAsksAndStopsWhereTheOperatorDoes)
{
    WriteBytes(dir.File("cues.csv"), "Name\r\nfrom csv\r\n");
    frame->Grid()->SetCellValue(0, 0, "typed");
    frame->MarkModified();

    // Cancel the question, or the file dialog: nothing changes.
    wxTEST_DIALOG(Command(ID_IMPORT_CSV), Prompt(wxCANCEL));
    wxTEST_DIALOG(Command(ID_IMPORT_CSV), Prompt(wxNO), FileDialog("", wxID_CANCEL));
    EXPECT_EQ(Cell(0, 0), "typed");
    EXPECT_EQ(Title(), "Tavrel Ver2.0 [Untitled*]");

    // Yes with Save As cancelled: the import stops before its file dialog.
    wxTEST_DIALOG(Command(ID_IMPORT_CSV), Prompt(wxYES), FileDialog("", wxID_CANCEL));
    EXPECT_EQ(Cell(0, 0), "typed");

    // Yes with a save: the table is kept in its file, then replaced.
    wxTEST_DIALOG(Command(ID_IMPORT_CSV), Prompt(wxYES), FileDialog(dir.File("kept.tbl")),
                  FileDialog(dir.File("cues.csv")));
    EXPECT_NE(ReadBytes(dir.File("kept.tbl")).find("\"typed\""), std::string::npos);
    EXPECT_EQ(Cell(0, 0), "from csv");
    EXPECT_EQ(frame->Grid()->GetColLabelValue(0), "Name");
    EXPECT_EQ(Title(), "Tavrel Ver2.0 [Untitled*]");
}

TEST_F(CsvCommandsTest, AFileThatCannotBeImportedIsReportedAndTheTableStaysAsItWas)
{
    const struct
    {
        const char* name;
        std::string bytes; // none: the file is missing
        const char* reason;
    } cases[] = {
        {"quote.csv", "Name\r\nIntro\r\n\"Main\" show\r\n", "Line 3: text after the closing quote"},
        {"open.csv", "Name\r\n\"never\r\nclosed\r\n", "Line 2: a quoted field starts here"},
        {"latin1.csv", "Name\r\nCaf\xE9\r\n", "Line 2: bytes that are not UTF-8"},
        {"wide.csv", std::string(100'000, ','), "too large (0 rows, 100001 columns)"},
        {"missing.csv", "", "No such file"},
    };
    FillShow(frame->Grid());
    frame->SetDocumentName("show.tbl");
    frame->MarkModified();
    const GridSnapshot before = TakeSnapshot(frame->Grid());
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.bytes.empty())
            wxRemoveFile(dir.File(c.name));
        else
            WriteBytes(dir.File(c.name), c.bytes);
        wxString caption, message;
        wxTEST_DIALOG(Command(ID_IMPORT_CSV), Prompt(wxNO).Describe("save first?"),
                      FileDialog(dir.File(c.name)), RecordMessage(caption, message));
        EXPECT_EQ(caption, "Warning");
        EXPECT_TRUE(message.Contains(dir.File(c.name))) << message;
        EXPECT_TRUE(message.Contains(c.reason)) << message;
        EXPECT_TRUE(message.Contains("The table was not changed.")) << message;
        EXPECT_EQ(TakeSnapshot(frame->Grid()), before)
            << DescribeDifference(TakeSnapshot(frame->Grid()), before);
        EXPECT_EQ(Title(), "Tavrel Ver2.0 [show.tbl*]");
        EXPECT_TRUE(frame->IsModified());
    }
}

TEST_F(CsvCommandsTest, LineBreaksInFieldsBecomeSpacesOnlyWhenTheOperatorAgrees)
{
    WriteBytes(dir.File("breaks.csv"), "\"Na\nme\",Go\r\n"
                                       "plain,\"00:00:10:00\"\r\n"
                                       "\"two\r\nlines\",x\r\n");
    frame->Grid()->SetCellValue(0, 0, "kept");
    const GridSnapshot before = TakeSnapshot(frame->Grid());

    wxString caption, message;
    wxTEST_DIALOG(Command(ID_IMPORT_CSV), FileDialog(dir.File("breaks.csv")),
                  RecordMessage(caption, message, wxID_CANCEL));
    EXPECT_TRUE(message.Contains(dir.File("breaks.csv"))) << message;
    EXPECT_TRUE(message.Contains("the column labels and row 2")) << message;
    EXPECT_TRUE(message.Contains("space")) << message;
    EXPECT_EQ(TakeSnapshot(frame->Grid()), before);
    EXPECT_FALSE(frame->IsModified());

    wxTEST_DIALOG(Command(ID_IMPORT_CSV), FileDialog(dir.File("breaks.csv")), Prompt(wxID_OK));
    EXPECT_EQ(frame->Grid()->GetColLabelValue(0), "Na me");
    EXPECT_EQ(Cell(0, 0), "plain");
    EXPECT_EQ(Cell(1, 0), "two  lines");
    EXPECT_EQ(Cell(1, 1), "x");
    EXPECT_TRUE(frame->IsModified());
}

TEST_F(CsvCommandsTest, ExportOffersACsvNameAndAddsTheExtensionWhenTyped)
{
    FillShow(frame->Grid());
    frame->Grid()->SetCellValue(5, 0, ""); // nothing left out: no message
    frame->Grid()->SetCellValue(2, 5, "");
    frame->SetDocumentName("show.tbl");

    RecordFileDialog::Shown shown;
    wxTEST_DIALOG(Command(ID_EXPORT_CSV), RecordFileDialog(shown, dir.File("typed")));
    EXPECT_EQ(shown.title, "Export as CSV");
    EXPECT_EQ(shown.wildcard, "CSV files (*.csv)|*.csv");
    EXPECT_EQ(shown.name, "show.csv");
    EXPECT_TRUE(shown.style & wxFD_SAVE);
    EXPECT_TRUE(shown.style & wxFD_OVERWRITE_PROMPT);
    EXPECT_EQ(ReadBytes(dir.File("typed.csv")), kShowCsv);
    EXPECT_FALSE(wxFileExists(dir.File("typed")));

    // Another extension is kept as typed.
    wxTEST_DIALOG(Command(ID_EXPORT_CSV), FileDialog(dir.File("cues.txt")));
    EXPECT_EQ(ReadBytes(dir.File("cues.txt")), kShowCsv);

    // The name with ".csv" added names a file the dialog did not ask about: asked here.
    WriteBytes(dir.File("typed.csv"), "old");
    wxTEST_DIALOG(Command(ID_EXPORT_CSV), FileDialog(dir.File("typed")),
                  Prompt(wxNO).Describe("replace?"), FileDialog("", wxID_CANCEL));
    EXPECT_EQ(ReadBytes(dir.File("typed.csv")), "old");
    wxTEST_DIALOG(Command(ID_EXPORT_CSV), FileDialog(dir.File("typed")),
                  Prompt(wxYES).Describe("replace?"));
    EXPECT_EQ(ReadBytes(dir.File("typed.csv")), kShowCsv);

    // Import offers the folder and no name.
    wxTEST_DIALOG(Command(ID_IMPORT_CSV), RecordFileDialog(shown, dir.File("typed.csv")));
    EXPECT_EQ(shown.title, "Import CSV");
    EXPECT_EQ(shown.wildcard, "CSV files (*.csv)|*.csv");
    EXPECT_EQ(shown.name, "");
    EXPECT_TRUE(shown.style & wxFD_OPEN);
    EXPECT_EQ(Cell(2, 0), "Bows");
}

TEST_F(CsvCommandsTest, ExportTakesTextStillBeingTypedAndReportsAFailedWrite)
{
    TypeInCell(0, 0, "typed");
    wxTEST_DIALOG(Command(ID_EXPORT_CSV), FileDialog(dir.File("typed.csv")));
    EXPECT_EQ(ReadBytes(dir.File("typed.csv")), "\"\"\r\ntyped\r\n-1\r\n");

    const wxString title = Title();
    wxString caption, message;
    wxTEST_DIALOG(Command(ID_EXPORT_CSV), FileDialog(dir.File("nowhere/x.csv")),
                  RecordMessage(caption, message));
    EXPECT_EQ(caption, "Warning");
    EXPECT_TRUE(message.Contains(dir.File("nowhere/x.csv"))) << message;
    EXPECT_TRUE(message.Contains("No such file or directory")) << message;
    EXPECT_EQ(Title(), title);
    EXPECT_EQ(frame->FileName(), "Untitled");
}
