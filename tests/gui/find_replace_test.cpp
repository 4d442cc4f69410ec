// Find and Replace on the real window: the dialog from its keys, the cursor moving to each match
// in reading order and round again, and replacements that are undo steps following the rules
// for typed text.
#include "gui_test.h"

#include "grid/ids.h"
#include "table/find_dialog.h"
#include "x_input.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include <set>

namespace
{
class FindReplaceTest : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        wxGrid* grid = frame->Grid();
        grid->SetColLabelValue(0, "Cue");
        grid->SetColLabelValue(1, "Start(time)");
        grid->SetColLabelValue(2, "Note");
        grid->SetCellValue(0, 0, "1");
        grid->SetCellValue(0, 1, "00:00:10:00");
        grid->SetCellValue(0, 2, "Intro music");
        grid->SetCellValue(1, 0, "2");
        grid->SetCellValue(1, 1, "00:00:20:00");
        grid->SetCellValue(1, 2, "intro voice");
        grid->SetCellValue(3, 2, "Outro");
        grid->SetCellValue(5, 2, "INTRO");
        // Far outside the stored table and the first view: what is on the grid is searched.
        grid->SetCellValue(60, 80, "intro far");
        grid->SetGridCursor(0, 0);
        frame->Raise();
        grid->SetFocus();
        Pump();
    }

    FindDialog* Dialog() const
    {
        for (wxWindow* child : frame->GetChildren())
            if (auto* dialog = dynamic_cast<FindDialog*>(child))
                return dialog;
        return nullptr;
    }

    // Opens the dialog through its menu command and fills it in.
    FindDialog* Ask(int command, const wxString& find, const wxString& with = "",
                    bool matchCase = false, bool wholeCell = false)
    {
        Command(command);
        FindDialog* dialog = Dialog();
        if (!dialog)
            return nullptr;
        Field(FindDialog::ID_FIND_TEXT)->ChangeValue(find);
        Field(FindDialog::ID_REPLACE_TEXT)->ChangeValue(with);
        Box(FindDialog::ID_MATCH_CASE)->SetValue(matchCase);
        Box(FindDialog::ID_WHOLE_CELL)->SetValue(wholeCell);
        return dialog;
    }

    wxTextCtrl* Field(int id) const { return dynamic_cast<wxTextCtrl*>(Dialog()->FindWindow(id)); }
    wxCheckBox* Box(int id) const { return dynamic_cast<wxCheckBox*>(Dialog()->FindWindow(id)); }

    // Clicks one of the dialog's buttons, as the toolkit reports a click.
    void Press(int id)
    {
        wxWindow* button = Dialog()->FindWindow(id);
        ASSERT_NE(button, nullptr) << id;
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(button);
        button->ProcessWindowEvent(click);
        Pump();
    }

    std::pair<int, int> Cursor() const
    {
        return {frame->Grid()->GetGridCursorRow(), frame->Grid()->GetGridCursorCol()};
    }

    wxString UndoLabel() const { return OpenedMenuLabel(frame, wxID_UNDO); }
};
} // namespace

TEST_F(FindReplaceTest, KeysOpenTheDialogAndFindEachMatchInReadingOrder)
{
    // Ctrl+F, a real key in the grid: the dialog opens for finding, its field ready for typing.
    // The keys after it go where the focus went, as an operator's would.
    XInput keys;
    keys.Char('f', wxMOD_CONTROL);
    FindDialog* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_FALSE(dialog->IsReplaceMode());
    EXPECT_FALSE(Field(FindDialog::ID_REPLACE_TEXT)->IsShown());
    EXPECT_FALSE(dialog->FindWindow(wxID_REPLACE_ALL)->IsShown());
    EXPECT_TRUE(Field(FindDialog::ID_FIND_TEXT)->HasFocus());

    // Typed into the dialog, the active window now; Enter searches, as does F3 there.
    for (const char c : std::string("intro"))
        keys.Char(c);
    keys.Char(WXK_RETURN);
    EXPECT_EQ(Cursor(), std::make_pair(0, 2));
    EXPECT_EQ(frame->Entry()->GetValue(), "Intro music");
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(dialog->Note(), "");

    const struct
    {
        int key;
        int modifiers;
        int row, col;
        const char* note; // nullptr: the status line explains the found cell as usual
    } steps[] = {
        {WXK_RETURN, wxMOD_NONE, 1, 2, nullptr},
        {WXK_F3, wxMOD_NONE, 5, 2, nullptr},
        {WXK_F3, wxMOD_NONE, 60, 80, nullptr},
        {WXK_F3, wxMOD_NONE, 0, 2, "Reached the end of the table; went on from the top."},
        {WXK_F3, wxMOD_SHIFT, 60, 80, "Reached the top of the table; went on from the end."},
        {WXK_F3, wxMOD_SHIFT, 5, 2, nullptr},
    };
    for (const auto& s : steps)
    {
        keys.Char(s.key, s.modifiers);
        SCOPED_TRACE(testing::Message() << s.row << "," << s.col);
        EXPECT_EQ(Cursor(), std::make_pair(s.row, s.col));
        // Selected too, so it shows while the dialog has the focus; nothing else is.
        const wxGridCellCoordsArray corners[] = {frame->Grid()->GetSelectionBlockTopLeft(),
                                                 frame->Grid()->GetSelectionBlockBottomRight()};
        for (const wxGridCellCoordsArray& corner : corners)
        {
            ASSERT_EQ(corner.size(), 1u);
            EXPECT_EQ(corner[0], wxGridCellCoords(s.row, s.col));
        }
        EXPECT_EQ(frame->Entry()->GetValue(), Cell(s.row, s.col));
        EXPECT_TRUE(frame->Grid()->IsVisible(s.row, s.col, false));
        EXPECT_EQ(dialog->Note(), s.note ? s.note : "");
        if (s.note)
        {
            EXPECT_EQ(frame->StatusText(), s.note);
        }
    }
    // Searching changes nothing.
    EXPECT_FALSE(frame->IsModified());

    // Escape closes the dialog and gives the grid back the keys.
    keys.Char(WXK_ESCAPE);
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(Cursor(), std::make_pair(5, 2));
    keys.Char(WXK_DOWN);
    EXPECT_EQ(Cursor(), std::make_pair(6, 2));

    // F3 in the main window goes on with the same search.
    keys.Char(WXK_F3);
    EXPECT_EQ(Cursor(), std::make_pair(60, 80));
    EXPECT_FALSE(dialog->IsShown());
}

TEST_F(FindReplaceTest, OptionsNarrowTheSearchAndAMissIsReported)
{
    const struct
    {
        const char* what;
        const char* find;
        bool matchCase;
        bool wholeCell;
        int row, col; // -1: not found
    } cases[] = {
        {"case ignored", "INTRO", false, false, 0, 2},
        {"case matters", "INTRO", true, false, 5, 2},
        {"whole cell", "intro", false, true, 5, 2},
        {"whole cell, case matters", "intro", true, true, -1, -1},
        {"timecodes are text too", "20:00", false, false, 1, 1},
        {"nothing like it", "finale", false, false, -1, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        frame->Grid()->SetGridCursor(0, 0);
        Pump();
        FindDialog* dialog = Ask(wxID_FIND, c.find, "", c.matchCase, c.wholeCell);
        ASSERT_NE(dialog, nullptr);
        Press(ID_FIND_NEXT);
        if (c.row < 0)
        {
            const wxString note = wxString::Format("\"%s\" not found.", c.find);
            EXPECT_EQ(Cursor(), std::make_pair(0, 0));
            EXPECT_EQ(dialog->Note(), note);
            EXPECT_EQ(frame->StatusText(), note);
        }
        else
            EXPECT_EQ(Cursor(), std::make_pair(c.row, c.col));
    }
    EXPECT_FALSE(frame->IsModified());
}

TEST_F(FindReplaceTest, FindNextWithNothingToFindOpensTheDialog)
{
    Command(ID_FIND_NEXT);
    FindDialog* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(Cursor(), std::make_pair(0, 0));

    // An empty search text searches nothing, from the dialog too.
    Press(ID_FIND_PREVIOUS);
    Press(wxID_REPLACE);
    Press(wxID_REPLACE_ALL);
    EXPECT_EQ(Cursor(), std::make_pair(0, 0));
    EXPECT_FALSE(frame->IsModified());
}

TEST_F(FindReplaceTest, ReplaceAllIsOneUndoStep)
{
    const GridSnapshot before = TakeSnapshot(frame->Grid());
    FindDialog* dialog = Ask(wxID_REPLACE, "intro", "Opening");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsReplaceMode());
    EXPECT_TRUE(Field(FindDialog::ID_REPLACE_TEXT)->IsShown());
    Press(wxID_REPLACE_ALL);

    EXPECT_EQ(Cell(0, 2), "Opening music");
    EXPECT_EQ(Cell(1, 2), "Opening voice");
    EXPECT_EQ(Cell(3, 2), "Outro");
    EXPECT_EQ(Cell(5, 2), "Opening");
    EXPECT_EQ(Cell(60, 80), "Opening far");
    EXPECT_EQ(dialog->Note(), "Replaced 4 cells.");
    EXPECT_EQ(frame->StatusText(), "Replaced 4 cells.");
    EXPECT_TRUE(frame->IsModified());
    EXPECT_EQ(Title(), "Tavrel Ver2.0 [Untitled*]");
    EXPECT_EQ(UndoLabel(), "&Undo Replace All\tCtrl-Z");
    const GridSnapshot after = TakeSnapshot(frame->Grid());

    Command(wxID_UNDO);
    EXPECT_TRUE(TakeSnapshot(frame->Grid()) == before);
    EXPECT_FALSE(frame->GetMenuBar()->IsEnabled(wxID_UNDO)); // it was one step
    EXPECT_FALSE(frame->IsModified());
    Command(wxID_REDO);
    EXPECT_TRUE(TakeSnapshot(frame->Grid()) == after);
    EXPECT_TRUE(frame->IsModified());

    // Nothing left to replace: no step, and the table stays as it is.
    Command(wxID_UNDO);
    Ask(wxID_REPLACE, "finale", "x");
    Press(wxID_REPLACE_ALL);
    EXPECT_EQ(dialog->Note(), "\"finale\" not found.");
    EXPECT_FALSE(frame->IsModified());
    EXPECT_FALSE(frame->GetMenuBar()->IsEnabled(wxID_UNDO));
}

TEST_F(FindReplaceTest, ReplaceInATimeColumnNormalisesAsTypingDoes)
{
    // What typing the digits into a time cell makes of them.
    EditInPlace(2, 1, "1500");
    const wxString typed = Cell(2, 1);
    EXPECT_EQ(typed, "00:00:15:00");
    Command(wxID_UNDO);
    frame->Grid()->SetGridCursor(0, 0);
    Pump();

    FindDialog* dialog = Ask(wxID_REPLACE, "00:00:10:00", "1500", false, true);
    ASSERT_NE(dialog, nullptr);
    // The cursor cell does not match: the first press finds, the second replaces and goes on.
    Press(wxID_REPLACE);
    EXPECT_EQ(Cursor(), std::make_pair(0, 1));
    EXPECT_FALSE(frame->IsModified());
    Press(wxID_REPLACE);
    EXPECT_EQ(Cell(0, 1), typed);
    EXPECT_EQ(frame->Entry()->GetValue(), typed);
    EXPECT_EQ(UndoLabel(), "&Undo Replace\tCtrl-Z");
    EXPECT_TRUE(frame->IsModified());
    // That was the only match; the search found no other.
    EXPECT_EQ(dialog->Note(), "\"00:00:10:00\" not found.");

    // Part of a timecode replaced keeps its colons, as a typed one would.
    Ask(wxID_REPLACE, "20", "25");
    frame->Grid()->SetGridCursor(1, 1);
    Pump();
    Press(wxID_REPLACE);
    EXPECT_EQ(Cell(1, 1), "00:00:25:00");

    Command(wxID_UNDO);
    EXPECT_EQ(Cell(1, 1), "00:00:20:00");
    Command(wxID_UNDO);
    EXPECT_EQ(Cell(0, 1), "00:00:10:00");
    EXPECT_FALSE(frame->IsModified());
}

TEST_F(FindReplaceTest, ReplaceAllFirstSavesTheCellBeingTyped)
{
    // The dialog is open while the operator types in a cell of the grid.
    Ask(wxID_REPLACE, "intro", "X");
    TypeInCell(3, 2, "intro typed");
    ASSERT_TRUE(frame->Grid()->IsCellEditControlShown());
    Press(wxID_REPLACE_ALL);
    EXPECT_FALSE(frame->Grid()->IsCellEditControlShown());
    EXPECT_EQ(Cell(3, 2), "X typed");
    EXPECT_EQ(Dialog()->Note(), "Replaced 5 cells.");

    // The typing is a step of its own, before the replacement.
    Command(wxID_UNDO);
    EXPECT_EQ(Cell(3, 2), "intro typed");
    EXPECT_EQ(Cell(0, 2), "Intro music");
    Command(wxID_UNDO);
    EXPECT_EQ(Cell(3, 2), "Outro");
}

TEST_F(FindReplaceTest, DialogButtonsAndMnemonics)
{
    FindDialog* dialog = Ask(wxID_REPLACE, "");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetDefaultItem(), dialog->FindWindow(ID_FIND_NEXT));
    EXPECT_EQ(dialog->GetTitle(), "Find and Replace");
    EXPECT_EQ(Box(FindDialog::ID_WHOLE_CELL)->GetLabel(), "&Whole cell");
    EXPECT_EQ(Box(FindDialog::ID_MATCH_CASE)->GetLabel(), "Match &case");

    // Every control's mnemonic is its own.
    std::set<wxChar> used;
    for (wxWindow* child : dialog->GetChildren())
    {
        const wxString label = child->GetLabel();
        const int amp = label.Find('&');
        if (amp == wxNOT_FOUND || amp + 1 >= static_cast<int>(label.length()))
            continue;
        EXPECT_TRUE(used.insert(wxTolower(label[amp + 1])).second) << label;
    }
    EXPECT_GE(used.size(), 8u);

    // Find alone hides what replaces.
    Command(wxID_FIND);
    EXPECT_EQ(dialog->GetTitle(), "Find");
    for (int id : {FindDialog::ID_REPLACE_TEXT, int(wxID_REPLACE), int(wxID_REPLACE_ALL)})
        EXPECT_FALSE(dialog->FindWindow(id)->IsShown()) << id;
    EXPECT_TRUE(dialog->FindWindow(ID_FIND_PREVIOUS)->IsShown());
}
