// Typing into cells with the toolkit's own input path: key and button events go through the X
// server (XTest), GTK hands them to the focused control, and the in-place editor opens
// on the first key. Every key typed right after a click must reach the cell, also when the
// toolkit's deferred work (what wxWidgets queues with CallAfter and runs when the event loop is
// idle) runs late, as it does on a loaded machine where input and drawing keep the loop busy.
#include "gui_test.h"
#include "x_input.h"

#include <wx/app.h>
#include <wx/dataobj.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

#include <string>

namespace
{
class TypingTest : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        frame->Raise();
        frame->Grid()->SetFocus();
        Pump();
    }

    void TearDown() override
    {
        wxTheApp->ResumeProcessingOfPendingEvents();
        FrameTest::TearDown();
    }

    // A key press and release through the X server; GTK hands it to the focused control.
    void Key(int key)
    {
        m_input.Char(key);
        Pump();
    }

    void Type(const std::string& digits)
    {
        for (char c : digits)
            Key(c);
    }

    // A left click in the middle of a cell, through the X server.
    void Click(int row, int col)
    {
        wxGrid* grid = frame->Grid();
        grid->MakeCellVisible(row, col);
        const wxRect cell = grid->CellToRect(row, col);
        const wxPoint middle =
            grid->CalcScrolledPosition(wxPoint(cell.x + cell.width / 2, cell.y + cell.height / 2));
        m_input.MouseMove(grid->GetGridWindow()->ClientToScreen(middle));
        m_input.MouseClick();
        Pump();
    }

    std::string Text(int row, int col) const { return Cell(row, col).utf8_string(); }

    // The editor's text while it is open.
    std::string EditorText() const
    {
        wxGrid* grid = frame->Grid();
        if (!grid->IsCellEditControlShown())
            return "<closed>";
        wxGridCellEditor* editor =
            grid->GetCellEditor(grid->GetGridCursorRow(), grid->GetGridCursorCol());
        auto* text = dynamic_cast<wxTextCtrl*>(editor->GetControl());
        editor->DecRef();
        return text ? text->GetValue().utf8_string() : "<no text control>";
    }

    XInput m_input;
};
} // namespace

// The toolkit's deferred work is held while a cell is typed, closed with Enter, the next cell
// clicked and typed in, as happens when input and drawing keep a loaded machine's event loop busy;
// then it runs after the first keys of the new cell, and the rest is typed. Every run keeps all
// six digits, wherever the held work comes in.
TEST_F(TypingTest, EveryKeyReachesTheCellWhenDeferredWorkRunsLate)
{
    wxGrid* grid = frame->Grid();
    const std::string digits = "123456";
    // Typing in the first cell with nothing held shows the path works at all.
    Click(1, 1);
    Type(digits);
    ASSERT_EQ(EditorText(), digits) << "keys do not reach the editor";
    Key(WXK_RETURN);
    Pump();
    ASSERT_EQ(Text(1, 1), digits);
    ASSERT_FALSE(grid->IsCellEditControlEnabled());

    for (size_t typedFirst = 1; typedFirst < digits.size(); ++typedFirst)
    {
        const int before = 2 + static_cast<int>(typedFirst) * 2;
        const int row = before + 1;
        const int col = 1 + static_cast<int>(typedFirst % 3);
        SCOPED_TRACE(testing::Message() << "held work runs after " << typedFirst << " keys");

        wxTheApp->SuspendProcessingOfPendingEvents();
        Click(before, col);
        Type(digits);
        Key(WXK_RETURN);
        Pump();
        Click(row, col);
        Type(digits.substr(0, typedFirst));
        Pump();
        EXPECT_EQ(EditorText(), digits.substr(0, typedFirst));

        wxTheApp->ResumeProcessingOfPendingEvents();
        Pump();
        Type(digits.substr(typedFirst));
        Key(WXK_RETURN);
        Pump();

        EXPECT_EQ(Text(before, col), digits);
        EXPECT_EQ(Text(row, col), digits);
        EXPECT_FALSE(grid->IsCellEditControlEnabled());
        EXPECT_EQ(grid->GetGridCursorRow(), row + 1) << "Enter moves the cursor down";
    }
}

// An editor that loses the focus to another control during the edit is still saved and closed,
// once the event loop is idle again; but when that comes late, after a click on another cell
// and the first key there, it leaves the new edit open.
TEST_F(TypingTest, FocusLeavingTheEditorClosesThatEditOnly)
{
    wxGrid* grid = frame->Grid();
    Click(2, 1);
    Type("12");
    ASSERT_EQ(EditorText(), "12");
    frame->Entry()->SetFocus();
    Pump();
    EXPECT_FALSE(grid->IsCellEditControlEnabled());
    EXPECT_EQ(Text(2, 1), "12");

    Click(4, 1);
    Type("34");
    ASSERT_EQ(EditorText(), "34");
    wxTheApp->SuspendProcessingOfPendingEvents();
    frame->Entry()->SetFocus();
    Pump();
    Click(6, 1);
    Type("1");
    EXPECT_EQ(Text(4, 1), "34") << "the click on another cell saves the edit";
    wxTheApp->ResumeProcessingOfPendingEvents();
    Pump();
    Type("23456");
    Key(WXK_RETURN);
    Pump();
    EXPECT_EQ(Text(4, 1), "34");
    EXPECT_EQ(Text(6, 1), "123456");
    EXPECT_FALSE(grid->IsCellEditControlEnabled());
}

// The clipboard keys and Ctrl+A pressed on the keyboard act on the text field that has the
// focus (the entry line, a cell being typed in), and on cells only when the grid has it.
TEST_F(TypingTest, ClipboardKeysActOnTheFocusedTextField)
{
    wxGrid* grid = frame->Grid();
    grid->SetCellValue(3, 0, "cell");
    const auto clipboard = [] {
        wxString text;
        ReadClipboardText(text, wxDF_UNICODETEXT);
        return text;
    };
    const auto ctrl = [this](int key) {
        m_input.Char(key, wxMOD_CONTROL);
        Pump();
    };

    // The entry line.
    Click(3, 0);
    wxTextCtrl* entry = frame->Entry();
    entry->SetFocus();
    Pump();
    if (wxWindow::FindFocus() != entry)
        GTEST_SKIP() << "this display gives no keyboard focus";
    ASSERT_EQ(entry->GetValue(), "cell");
    ctrl('a');
    Type("x");
    EXPECT_EQ(entry->GetValue(), "x");
    EXPECT_FALSE(grid->IsSelection());
    ctrl('a');
    ctrl('x');
    EXPECT_EQ(entry->GetValue(), "");
    EXPECT_EQ(clipboard(), "x");
    ctrl('v');
    EXPECT_EQ(entry->GetValue(), "x");
    EXPECT_EQ(Text(3, 0), "cell");

    // A cell being typed in: the cell changes only when the typing ends.
    Click(4, 0);
    Type("abc");
    ASSERT_EQ(EditorText(), "abc");
    ctrl('a');
    ctrl('c');
    EXPECT_EQ(clipboard(), "abc");
    ctrl('x');
    EXPECT_EQ(EditorText(), "");
    EXPECT_EQ(Text(4, 0), "");
    ctrl('v');
    ctrl('v');
    EXPECT_EQ(EditorText(), "abcabc");
    EXPECT_FALSE(frame->IsModified());
    Key(WXK_RETURN);
    EXPECT_EQ(Text(4, 0), "abcabc");

    // The grid: Ctrl+C copies the cursor cell in the quoted cell form.
    Click(3, 0);
    ctrl('c');
    EXPECT_EQ(clipboard(), "\"cell\" \n");
}

// Escape gives the cell its text back and closes the edit once the event loop is idle; when
// that comes late, after a click on another cell and the first key there, the new edit keeps
// every key.
TEST_F(TypingTest, EscapeClosesItsOwnEditOnly)
{
    wxGrid* grid = frame->Grid();
    grid->SetCellValue(2, 1, "kept");
    Click(2, 1);
    Type("99");
    ASSERT_EQ(EditorText(), "99");
    wxTheApp->SuspendProcessingOfPendingEvents();
    Key(WXK_ESCAPE);
    Pump();
    Click(4, 1);
    Type("1");
    wxTheApp->ResumeProcessingOfPendingEvents();
    Pump();
    Type("23456");
    Key(WXK_RETURN);
    Pump();
    EXPECT_EQ(Text(2, 1), "kept");
    EXPECT_EQ(Text(4, 1), "123456");
    // One step, the new cell's: the typing Escape dropped is none.
    EXPECT_EQ(frame->History().GetCommands().GetCount(), 1u);

    // With nothing held, Escape closes the edit and the cell keeps its text.
    Click(2, 1);
    Type("77");
    Key(WXK_ESCAPE);
    Pump();
    EXPECT_FALSE(grid->IsCellEditControlEnabled());
    EXPECT_EQ(Text(2, 1), "kept");
}
