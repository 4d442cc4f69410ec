// The clipboard between this program and others. Another program reads the UTF-8 of what the
// window shows, in every target the toolkit's own text offers, byte for byte as that text would
// give it; a block this program put there pastes back as the toolkit's round trip through text
// pastes it; and once another program or window has taken the clipboard, Paste takes that text,
// never the block left behind.
#include "gui_test.h"
#include "x_selection.h"

#include "grid/ids.h"
#include "grid/text_bytes.h"
#include "table/clipboard_data_ui.h"

#include <wx/clipbrd.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace
{
using Rows = std::vector<std::vector<std::string>>; // cell bytes, row by row

struct CellCase
{
    const char* what;
    Rows rows;
};

const std::vector<CellCase>& CellCases()
{
    static const std::vector<CellCase> cases = {
        {"ASCII, quotes and empty cells",
         {{"plain", "", "say \"hi\" there", "12:00:00:00"}, {"", "x", "\"", ""}}},
        {"line breaks, tabs and bytes of an 8-bit code page",
         {{"a\xff\xe9z", "line\r\nbreak", "tab\there", "caf\xc3\xa9 \xe2\x82\xac"},
          {"\xf4\x80\x80\x80", "lone\rcr", "", "\"quoted\""}}},
        {"a NUL within a cell", {{"ab", std::string("c\0d", 3), "e", "f"}, {"g", "h", "i", "j"}}},
    };
    return cases;
}

// The two forms Copy makes, built from the texts the window shows.
wxString QuotedText(const std::vector<std::vector<wxString>>& shown)
{
    wxString text;
    for (const auto& row : shown)
    {
        for (const wxString& cell : row)
            text += "\"" + cell + "\" ";
        text += "\n";
    }
    return text;
}

wxString TabSeparatedText(const std::vector<std::vector<wxString>>& shown)
{
    wxString text;
    for (const auto& row : shown)
    {
        for (size_t c = 0; c < row.size(); ++c)
        {
            if (c > 0)
                text += "\t";
            wxString cell = row[c];
            if (cell.find_first_of("\t\"\r\n") != wxString::npos)
            {
                cell.Replace("\"", "\"\"");
                cell = "\"" + cell + "\"";
            }
            text += cell;
        }
        text += "\n";
    }
    return text;
}

// The toolkit's UTF-8 of a text, up to its first NUL: what its text object has always given
// other programs.
std::string Utf8UpToNul(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    const std::string bytes(utf8.data(), utf8.length());
    return bytes.substr(0, bytes.find('\0'));
}

// What another program got when it asked for a target: whether it got anything, and the bytes.
struct Reading
{
    bool ok = false;
    std::string bytes;
    bool operator==(const Reading& o) const { return ok == o.ok && bytes == o.bytes; }
};

std::ostream& operator<<(std::ostream& out, const Reading& r)
{
    return out << (r.ok ? "got " : "refused ") << testing::PrintToString(r.bytes);
}

// Another program (xclip) reads the clipboard in a target. It asks this program for the bytes,
// so the window goes on handling events while it reads.
Reading OtherProgramReads(const char* target)
{
    TempDir dir;
    const std::string out = TextToBytes(dir.File("out"));
    const std::string status = TextToBytes(dir.File("status"));
    const std::string command = std::string("(xclip -selection clipboard -o -t ") + target +
                                " > '" + out + "' 2>/dev/null; echo $? > '" + status +
                                ".part'; mv '" + status + ".part' '" + status + "') &";
    EXPECT_EQ(std::system(command.c_str()), 0);
    if (!WaitFor([&] { return wxFileExists(BytesToText(status)); }, 10000))
    {
        ADD_FAILURE() << "xclip did not finish reading " << target;
        return {};
    }
    return {ReadBytes(BytesToText(status)) == "0\n", ReadBytes(BytesToText(out))};
}

std::multiset<std::string> Lines(const std::string& text)
{
    std::multiset<std::string> lines;
    size_t from = 0;
    for (size_t end; (end = text.find('\n', from)) != std::string::npos; from = end + 1)
        lines.insert(text.substr(from, end - from));
    if (from < text.size())
        lines.insert(text.substr(from));
    return lines;
}

// Another program (xclip) takes the clipboard with the bytes, and stays to serve them. It has
// taken it when this returns, and the window has handled no event since: the bytes go through a
// pipe, and the new owner is asked of the X server on a connection of its own, with nothing here
// that runs the toolkit's event loop meanwhile. xclip takes the clipboard from the process it
// leaves in the background, which may do so after the one started here has ended.
void OtherProgramTakes(const std::string& bytes)
{
    const unsigned long before = ClipboardOwnerOnServer();
    FILE* xclip = popen("xclip -selection clipboard -i >/dev/null 2>&1", "w");
    ASSERT_NE(xclip, nullptr);
    const size_t written = std::fwrite(bytes.data(), 1, bytes.size(), xclip);
    ASSERT_EQ(pclose(xclip), 0);
    ASSERT_EQ(written, bytes.size());
    for (int waited = 0; ClipboardOwnerOnServer() == before && waited < 10000; waited += 5)
        wxMilliSleep(5);
}

// Sets the C library's character set for as long as it lives.
class CharacterSet
{
public:
    explicit CharacterSet(const char* locale) : m_old(std::setlocale(LC_CTYPE, nullptr))
    {
        m_ok = std::setlocale(LC_CTYPE, locale) != nullptr;
    }
    ~CharacterSet() { std::setlocale(LC_CTYPE, m_old.c_str()); }
    bool Ok() const { return m_ok; }

private:
    std::string m_old;
    bool m_ok;
};

// Whether the toolkit still holds a clipboard object, whatever it is.
bool ToolkitHoldsClipboardData()
{
    wxTheClipboard->UsePrimarySelection(false);
    return wxTheClipboard->GTKGetDataObject(wxTheClipboard->GTKGetClipboardAtom()) != nullptr;
}
} // namespace

class ClipboardExchangeTest : public FrameTest
{
protected:
    wxGrid* Grid() const { return frame->Grid(); }

    void Reopen()
    {
        Close();
        Open("");
    }

    // Writes the cells at the top left and selects them; returns the texts the window shows.
    std::vector<std::vector<wxString>> FillAndSelect(const Rows& rows)
    {
        std::vector<std::vector<wxString>> shown;
        for (size_t r = 0; r < rows.size(); ++r)
        {
            shown.emplace_back();
            for (size_t c = 0; c < rows[r].size(); ++c)
            {
                Grid()->SetCellValue(static_cast<int>(r), static_cast<int>(c),
                                     BytesToText(rows[r][c]));
                shown.back().push_back(Cell(static_cast<int>(r), static_cast<int>(c)));
            }
        }
        Grid()->SelectBlock(0, 0, static_cast<int>(rows.size()) - 1,
                            static_cast<int>(rows[0].size()) - 1);
        return shown;
    }

    void PasteAt(int row, int col)
    {
        Grid()->ClearSelection();
        Grid()->SetGridCursor(row, col);
        Pump();
        Command(wxID_PASTE);
    }

    // The cells of rows [row, row + 4) and the first six columns.
    std::vector<wxString> Region(int row) const
    {
        std::vector<wxString> cells;
        for (int r = row; r < row + 4; ++r)
            for (int c = 0; c < 6; ++c)
                cells.push_back(Cell(r, c));
        return cells;
    }
};

TEST_F(ClipboardExchangeTest, OtherProgramsReadTheUtf8OfWhatTheWindowShows)
{
    struct Copying
    {
        const char* what;
        int id;
        bool tabSeparated;
    };
    const Copying commands[] = {
        {"Copy", wxID_COPY, false},
        {"Cut", wxID_CUT, false},
        {"Copy as Tab-Separated", ID_COPY_TAB_SEPARATED, true},
    };
    for (const CellCase& c : CellCases())
        for (const Copying& command : commands)
        {
            SCOPED_TRACE(std::string(c.what) + ", " + command.what);
            Reopen();
            const auto shown = FillAndSelect(c.rows);
            const wxString text =
                command.tabSeparated ? TabSeparatedText(shown) : QuotedText(shown);
            Command(command.id);
            EXPECT_EQ(OtherProgramReads("UTF8_STRING"), (Reading{true, Utf8UpToNul(text)}));
        }
}

TEST_F(ClipboardExchangeTest, TargetsAndTheirBytesAreThoseOfTheToolkitsText)
{
    // STRING is the text in the C library's character set: both kinds of set are tried.
    for (const char* locale : {"C.UTF-8", "C"})
        for (const CellCase& c : CellCases())
        {
            SCOPED_TRACE(std::string(c.what) + ", " + locale);
            const CharacterSet set(locale);
            ASSERT_TRUE(set.Ok());
            Reopen();
            const wxString text = QuotedText(FillAndSelect(c.rows));
            Command(wxID_COPY);
            const char* const targets[] = {"TARGETS", "UTF8_STRING", "STRING"};
            std::vector<Reading> ours;
            for (const char* target : targets)
                ours.push_back(OtherProgramReads(target));

            // The same text as the toolkit's own text object gives it.
            PutTextOnClipboard(text);
            for (size_t i = 0; i < ours.size(); ++i)
            {
                const Reading toolkits = OtherProgramReads(targets[i]);
                if (i == 0)
                    EXPECT_EQ(Lines(ours[i].bytes), Lines(toolkits.bytes));
                else
                    EXPECT_EQ(ours[i], toolkits) << targets[i];
            }
            const std::multiset<std::string> offered = Lines(ours[0].bytes);
            EXPECT_TRUE(offered.count("UTF8_STRING")) << ours[0].bytes;
            EXPECT_TRUE(offered.count("STRING")) << ours[0].bytes;
        }
}

TEST_F(ClipboardExchangeTest, BlockDataAnswersAsTheToolkitsTextObjectDoes)
{
    // Any bytes, as cells may hold them; each format, in both kinds of character set.
    std::mt19937 random(3);
    const wxDataFormat formats[] = {wxDataFormat(wxDF_UNICODETEXT), wxDataFormat(wxDF_TEXT)};
    for (const char* locale : {"C.UTF-8", "C"})
    {
        const CharacterSet set(locale);
        ASSERT_TRUE(set.Ok());
        for (int i = 0; i < 600; ++i)
        {
            std::string bytes(random() % 30, '\0');
            for (char& b : bytes)
                b = static_cast<char>(
                    i % 4 == 0 ? random() % 256
                               : (random() % 6 ? 0x20 + random() % 0x5F : 0x80 + random() % 0x80));
            if (i % 10 == 1 && !bytes.empty())
                bytes[random() % bytes.size()] = '\0';
            const CellBytesData ours(bytes);
            const wxTextDataObject toolkits(BytesToText(bytes));
            ASSERT_EQ(ours.GetFormatCount(), toolkits.GetFormatCount());
            std::vector<wxDataFormat> ourFormats(2), toolkitFormats(2);
            ours.GetAllFormats(ourFormats.data());
            toolkits.GetAllFormats(toolkitFormats.data());
            EXPECT_TRUE(ourFormats == toolkitFormats);
            for (const wxDataFormat& format : formats)
            {
                SCOPED_TRACE(testing::Message() << locale << " " << format.GetId() << " " << i);
                const size_t size = toolkits.GetDataSize(format);
                ASSERT_EQ(ours.GetDataSize(format), size);
                // The toolkit asks for the bytes only when there are some.
                if (size == 0)
                    continue;
                std::string expected(size, '\0');
                std::string got(size, '\0');
                EXPECT_EQ(ours.GetDataHere(format, got.data()),
                          toolkits.GetDataHere(format, expected.data()));
                EXPECT_EQ(got, expected);
            }
        }
    }
}

TEST_F(ClipboardExchangeTest, ReceivedTextGivesTheBytesOfTheToolkitsText)
{
    // What other programs send: UTF-8 that is well-formed or not, characters of the byte map,
    // NULs; read as UTF8_STRING and as STRING in both kinds of character set.
    const std::string pieces[] = {"a",
                                  "\"x\" \n",
                                  "\t",
                                  std::string(1, '\0'),
                                  "\xc3\xa9",
                                  "\xe2\x82\xac",
                                  "\xf0\x9f\x8e\xad",
                                  "\xf4\x80\x83\xa9", // the byte map's character of E9
                                  "\xed\xa0\x80",     // a surrogate
                                  "\xc0\xaf",         // overlong
                                  "\xf4\x90\x80\x80", // past U+10FFFF
                                  "\xe9",
                                  "\xff"};
    std::mt19937 random(9);
    const wxDataFormat formats[] = {wxDataFormat(wxDF_UNICODETEXT), wxDataFormat(wxDF_TEXT)};
    for (const char* locale : {"C.UTF-8", "C"})
    {
        const CharacterSet set(locale);
        ASSERT_TRUE(set.Ok());
        for (int i = 0; i < 600; ++i)
        {
            std::string sent;
            for (size_t n = random() % 8; n > 0; --n)
                sent += pieces[random() % std::size(pieces)];
            for (const wxDataFormat& format : formats)
            {
                SCOPED_TRACE(testing::Message() << locale << " " << format.GetId() << " " << i);
                wxTextDataObject toolkits;
                ReceivedTextBytes ours;
                EXPECT_EQ(ours.SetData(format, sent.size(), sent.data()),
                          toolkits.SetData(format, sent.size(), sent.data()));
                EXPECT_EQ(ours.Bytes(), TextToBytes(toolkits.GetText()));
            }
        }
    }
}

TEST_F(ClipboardExchangeTest, OwnBlockPastesAsTheToolkitsRoundTripThroughTextWould)
{
    for (const CellCase& c : CellCases())
        for (const int copy :
             {static_cast<int>(wxID_COPY), static_cast<int>(ID_COPY_TAB_SEPARATED)})
        {
            SCOPED_TRACE(std::string(c.what) + (copy == wxID_COPY ? ", quoted" : ", tabs"));
            Reopen();
            FillAndSelect(c.rows);
            Command(copy);
            ASSERT_TRUE(OwnClipboardBytes());
            PasteAt(10, 1);
            EXPECT_TRUE(frame->IsModified());

            // The same text through the toolkit: another program serves what it read.
            OtherProgramTakes(OtherProgramReads("UTF8_STRING").bytes);
            ASSERT_TRUE(WaitFor([] { return !ToolkitHoldsClipboardData(); }));
            ASSERT_FALSE(OwnClipboardBytes());
            PasteAt(20, 1);
            EXPECT_EQ(Region(10), Region(20));
            EXPECT_NE(Region(10), Region(30)) << "nothing was pasted";
        }
}

TEST_F(ClipboardExchangeTest, PasteTakesTheTextOfWhoeverTookTheClipboardLast)
{
    struct Case
    {
        const char* what;
        std::function<void(wxTextCtrl* entry)> take;
    };
    const Case cases[] = {
        // The X server knows; the window has not yet had the event that tells it.
        {"another program",
         [](wxTextCtrl*) {
             const unsigned long ours = ClipboardOwnerOnServer();
             OtherProgramTakes("\"taken\" \"by other\" ");
             ASSERT_NE(ClipboardOwnerOnServer(), ours);
             ASSERT_TRUE(ToolkitHoldsClipboardData()) << "the window already knew";
         }},
        {"the window's own entry line",
         [](wxTextCtrl* entry) {
             entry->ChangeValue("\"taken\" \"by other\" ");
             entry->SelectAll();
             entry->Copy();
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Reopen();
        FillAndSelect({{"copied", "block"}});
        Command(wxID_COPY);
        ASSERT_TRUE(OwnClipboardBytes());
        Grid()->ClearSelection();
        Grid()->SetGridCursor(20, 2);
        c.take(frame->Entry());
        if (HasFatalFailure())
            return;
        Command(wxID_PASTE);
        EXPECT_EQ(Cell(20, 2), "taken");
        EXPECT_EQ(Cell(20, 3), "by other");
        EXPECT_FALSE(OwnClipboardBytes());
    }
}
