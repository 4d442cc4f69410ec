// Everything from the keyboard, with real keys through the X server: the Edit items that act on
// the cursor cell, the key that moves between the grid and the entry line, the dialogs' Enter
// and Escape, the desktop's usual keys, and menus whose mnemonics are each used once.
#include "gui_test.h"

#include "grid/ids.h"
#include "grid/text_bytes.h"
#include "table/column_kind.h"
#include "x_input.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <set>

namespace
{
class KeyboardTest : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        frame->Raise();
        frame->Grid()->SetFocus();
        Pump();
    }

    void Key(int key, int modifiers = wxMOD_NONE)
    {
        m_input.Char(key, modifiers);
        Pump();
    }

    // Whether the menu item is enabled as the menu would show it now.
    bool ItemEnabled(int id)
    {
        wxUpdateUIEvent update(id);
        update.SetEventObject(frame);
        frame->ProcessWindowEvent(update);
        return !update.GetSetEnabled() || update.GetEnabled();
    }

    std::string Label(int col) const { return TextToBytes(frame->Grid()->GetColLabelValue(col)); }

    XInput m_input;
    TempDir dir;
};
} // namespace

TEST_F(KeyboardTest, EditItemsActOnTheCursorCellFromTheKeyboard)
{
    wxGrid* grid = frame->Grid();
    grid->SetGridCursor(2, 1);
    Pump();

    // Ctrl+L: the label dialog for the cursor's column, one undo step.
    wxExpectModal<MyLabelDialog> relabel("Start", ColumnKind::Time);
    wxTEST_DIALOG(Key('l', wxMOD_CONTROL), relabel);
    EXPECT_TRUE(IsTimeColumn(Label(1))) << Label(1);
    EXPECT_TRUE(frame->IsModified());

    // Ctrl+T in a time column shifts the cursor cell, not the cell last clicked.
    grid->SetCellValue(2, 1, "00:00:10:00");
    grid->SetCellValue(0, 0, "00:00:10:00");
    EXPECT_TRUE(ItemEnabled(ID_ADJUST_CURSOR_CELL));
    EXPECT_FALSE(ItemEnabled(ID_CHOOSE_FILE));
    wxTEST_DIALOG(Key('t', wxMOD_CONTROL), wxExpectModal<TimeCodeDialog>(0, 0, 5, 0, true));
    EXPECT_EQ(Cell(2, 1), "00:00:15:00");
    EXPECT_EQ(Cell(0, 0), "00:00:10:00");
    Command(wxID_UNDO);
    EXPECT_EQ(Cell(2, 1), "00:00:10:00");

    // Ctrl+Shift+F in a file column puts the chosen file into the cursor cell, even one that
    // holds text; the dialog asked for it by name.
    grid->SetColLabelValue(3, "Media (file)");
    grid->SetCellValue(4, 3, "/old.wav");
    grid->SetGridCursor(4, 3);
    Pump();
    EXPECT_TRUE(ItemEnabled(ID_CHOOSE_FILE));
    EXPECT_FALSE(ItemEnabled(ID_ADJUST_CURSOR_CELL));
    const wxString chosen = dir.File("intro.wav");
    WriteBytes(chosen, "RIFF");
    wxTEST_DIALOG(Key('f', wxMOD_CONTROL | wxMOD_SHIFT), wxExpectModal<wxFileDialog>(chosen));
    EXPECT_EQ(Cell(4, 3), chosen);
    Command(wxID_UNDO);
    EXPECT_EQ(Cell(4, 3), "/old.wav");

    // Outside their kind of column the keys do nothing: no dialog opens (one would fail the
    // test) and nothing changes.
    grid->SetGridCursor(4, 0);
    Pump();
    const wxString before = Cell(4, 0);
    Key('t', wxMOD_CONTROL);
    Key('f', wxMOD_CONTROL | wxMOD_SHIFT);
    EXPECT_EQ(Cell(4, 0), before);
}

TEST_F(KeyboardTest, F6MovesBetweenTheGridAndTheEntryLine)
{
    wxGrid* grid = frame->Grid();
    grid->SetCellValue(1, 1, "cue");
    grid->SetGridCursor(1, 1);
    grid->SetFocus();
    Pump();
    Key(WXK_F6);
    EXPECT_TRUE(frame->Entry()->HasFocus());
    Key(WXK_F6);
    EXPECT_TRUE(grid->GetGridWindow()->HasFocus() || grid->HasFocus());
    // Back in the grid, keys move the cursor as before.
    Key(WXK_DOWN);
    EXPECT_EQ(grid->GetGridCursorRow(), 2);
    Key(WXK_F6, wxMOD_SHIFT);
    EXPECT_TRUE(frame->Entry()->HasFocus());
}

// Both dialogs: OK is the default button, which Enter presses (GTK hands Enter in a field to the
// default button), and Escape, a real key, presses Cancel from whichever field has the focus.
TEST_F(KeyboardTest, DialogsHaveOkAsDefaultAndTakeEscapeAsCancel)
{
    const auto check = [this](wxDialog& dialog, wxWindow* field, const char* what) {
        auto* ok = dynamic_cast<wxButton*>(dialog.FindWindow(wxID_OK));
        ASSERT_NE(ok, nullptr) << what;
        EXPECT_EQ(dialog.GetDefaultItem(), ok) << what;
        int pressed = 0;
        dialog.Bind(wxEVT_BUTTON, [&](wxCommandEvent& event) {
            pressed = event.GetId();
            event.Skip();
        });
        dialog.Show();
        dialog.Raise();
        Pump();
        // The keys go to the dialog, the active window now.
        XInput input;
        field->SetFocus();
        Pump();
        input.Char(WXK_ESCAPE);
        Pump();
        EXPECT_EQ(pressed, wxID_CANCEL) << what;
        EXPECT_FALSE(dialog.IsShown()) << what;
    };
    {
        MyLabelDialog dialog(frame);
        wxWindow* name = dialog.FindWindow(MyLabelDialog::ID_NAME_TEXT);
        ASSERT_NE(name, nullptr);
        check(dialog, name, "label dialog");
    }
    {
        TimeCodeDialog dialog(frame);
        wxSpinCtrl* spin = nullptr;
        for (wxWindow* child : dialog.GetChildren())
            if ((spin = dynamic_cast<wxSpinCtrl*>(child)))
                break;
        ASSERT_NE(spin, nullptr);
        check(dialog, spin, "offset dialog");
    }
    Pump();
}

TEST_F(KeyboardTest, DesktopKeysSaveAsQuitAndOpenTheGuide)
{
    wxString opened;
    frame->SetGuideOpener([&](const wxString& path) {
        opened = path;
        return true;
    });
    Key(WXK_F1);
    EXPECT_TRUE(opened.EndsWith("guide.md")) << opened;
    EXPECT_TRUE(wxFileExists(opened)) << opened;

    frame->Grid()->SetCellValue(0, 0, "Intro");
    frame->MarkModified();
    wxTEST_DIALOG(Key('s', wxMOD_CONTROL | wxMOD_SHIFT),
                  wxExpectModal<wxFileDialog>(dir.File("show.tbl")));
    EXPECT_EQ(frame->FileName(), "show.tbl");
    EXPECT_FALSE(frame->IsModified());

    // Ctrl+Q is Exit: an unmodified table closes at once.
    Key('q', wxMOD_CONTROL);
    EXPECT_TRUE(WindowClosed());
}

TEST_F(FrameTest, EveryMenuUsesEachMnemonicOnce)
{
    wxMenuBar* bar = frame->GetMenuBar();
    std::set<wxChar> titles;
    for (size_t m = 0; m < bar->GetMenuCount(); ++m)
    {
        const wxString title = bar->GetMenuLabel(m);
        const int at = title.Find('&');
        ASSERT_NE(at, wxNOT_FOUND) << title;
        EXPECT_TRUE(titles.insert(wxTolower(title[at + 1])).second) << title;

        std::set<wxChar> used;
        for (const wxMenuItem* item : bar->GetMenu(m)->GetMenuItems())
        {
            if (item->IsSeparator())
                continue;
            const wxString label = item->GetItemLabel().BeforeFirst('\t');
            const int amp = label.Find('&');
            if (amp == wxNOT_FOUND)
                continue; // no mnemonic, nothing to clash
            EXPECT_TRUE(used.insert(wxTolower(label[amp + 1])).second)
                << title << ": " << label << " shares its mnemonic";
        }
    }
}
