// The main window as it opens, its menus and keys, the title forms and the document reset.
#include "gui_test.h"

#include "grid/ids.h"

#include <wx/accel.h>
#include <wx/button.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/stockitem.h>
#include <wx/textctrl.h>

namespace
{
// Checks the main window as the frame fixture builds it: the empty document it opens on, its size
// and layout, the menu bar item by item, the accelerator table, the title forms, what counts as
// untitled, what a document reset clears and keeps, and the About box. The menu items sit in one
// table of cases, each naming a menu by its index and an item by its position with separators
// counted, so a single loop can check each item's id, label, kind, help text and check mark. The
// accelerator test works the same way, turning a table of keys into key events and asking the
// frame's accelerator table which command each one reaches.
struct MenuItemCase
{
    int menu;
    int position; // in the menu, separators included
    int id;
    const char* label;
    wxItemKind kind;
};

// Positions skip the separators the menus test checks directly (File 5, 8 and 11; Edit 4, 10, 13
// and 18) and File's position 2, which is the Open Recent submenu. A label carries its key after a
// tab, so a changed shortcut also fails the label check. Every wxITEM_CHECK entry is expected to
// start checked.
const MenuItemCase kMenuItems[] = {
    {0, 0, wxID_NEW, "&New\tCtrl-N", wxITEM_NORMAL},
    {0, 1, wxID_OPEN, "&Open\tCtrl-O", wxITEM_NORMAL},
    {0, 3, wxID_SAVE, "&Save\tCtrl-S", wxITEM_NORMAL},
    {0, 4, wxID_SAVEAS, "Save &As\tCtrl-Shift-S", wxITEM_NORMAL},
    {0, 6, ID_IMPORT_CSV, "&Import CSV...", wxITEM_NORMAL},
    {0, 7, ID_EXPORT_CSV, "&Export as CSV...", wxITEM_NORMAL},
    {0, 9, wxID_PREVIEW, "Print Pre&view...", wxITEM_NORMAL},
    {0, 10, wxID_PRINT, "&Print...	Ctrl-P", wxITEM_NORMAL},
    {0, 12, wxID_EXIT, "E&xit\tAlt-X", wxITEM_NORMAL},
    {1, 0, wxID_CUT, "Cut\tCtrl-X", wxITEM_NORMAL},
    {1, 1, wxID_COPY, "Copy\tCtrl-C", wxITEM_NORMAL},
    {1, 2, wxID_PASTE, "Paste\tCtrl-V", wxITEM_NORMAL},
    {1, 3, ID_COPY_TAB_SEPARATED, "Copy as &Tab-Separated", wxITEM_NORMAL},
    {1, 5, ID_INSERT_ROW, "&Insert row", wxITEM_NORMAL},
    {1, 6, ID_INSERT_COL, "Insert &column", wxITEM_NORMAL},
    {1, 7, ID_DELETE_ROWS, "Delete selected ro&ws", wxITEM_NORMAL},
    {1, 8, ID_DELETE_COLS, "Delete selected col&s", wxITEM_NORMAL},
    {1, 9, ID_CLEAR_CELLS, "Cl&ear grid cell contents", wxITEM_NORMAL},
    {1, 11, wxID_UNDO, "&Undo\tCtrl-Z", wxITEM_NORMAL},
    {1, 12, wxID_REDO, "&Redo\tCtrl-Y", wxITEM_NORMAL},
    {1, 14, wxID_FIND, "Fin&d...\tCtrl-F", wxITEM_NORMAL},
    {1, 15, ID_FIND_NEXT, "Find &Next\tF3", wxITEM_NORMAL},
    {1, 16, ID_FIND_PREVIOUS, "Find Pre&vious\tShift-F3", wxITEM_NORMAL},
    {1, 17, wxID_REPLACE, "Re&place...\tCtrl-H", wxITEM_NORMAL},
    {1, 19, ID_COLUMN_LABEL, "Column &Label...\tCtrl-L", wxITEM_NORMAL},
    {1, 20, ID_ADJUST_CURSOR_CELL, "&Adjust Timecode...\tCtrl-T", wxITEM_NORMAL},
    {1, 21, ID_CHOOSE_FILE, "Choose &File...\tCtrl-Shift-F", wxITEM_NORMAL},
    {2, 0, ID_EDITABLE, "&Editable", wxITEM_CHECK},
    {2, 1, ID_COL_DRAG_RESIZE, "C&ol drag-resize", wxITEM_CHECK},
    {2, 2, ID_GRID_DRAG_RESIZE, "&Grid drag-resize", wxITEM_CHECK},
    {2, 3, ID_GRID_LINES, "Grid &Lines", wxITEM_CHECK},
    {2, 4, ID_AUTOSIZE_COLS, "&Auto-size cols", wxITEM_NORMAL},
    {3, 0, wxID_ABOUT, "&About Tavrel", wxITEM_NORMAL},
    {3, 1, ID_GUIDE, "Operator's &Guide\tF1", wxITEM_NORMAL},
};
} // namespace

// A fresh window holds a 100 by 100 grid with blank column labels, row labels numbered from 1 and
// no document name.
TEST_F(FrameTest, OpensUntitledWithEmptyHundredByHundredGrid)
{
    EXPECT_EQ(Title(), "Tavrel Ver2.0 [Untitled]");
    EXPECT_TRUE(frame->IsUntitled());
    EXPECT_FALSE(frame->IsModified());
    EXPECT_EQ(frame->DirName(), "");
    wxGrid* grid = frame->Grid();
    ASSERT_EQ(grid->GetNumberRows(), 100);
    ASSERT_EQ(grid->GetNumberCols(), 100);
    for (int c = 0; c < 100; ++c)
        EXPECT_EQ(grid->GetColLabelValue(c), "") << c;
    EXPECT_EQ(grid->GetRowLabelValue(0), "1");
    EXPECT_EQ(grid->GetRowLabelValue(99), "100");
    // Samples rows 0, 7, ..., 98 against columns 0, 9, ..., 99 instead of reading all 10,000
    // cells.
    for (int r = 0; r < 100; r += 7)
        for (int c = 0; c < 100; c += 9)
            EXPECT_EQ(grid->GetCellValue(r, c), "");
    EXPECT_TRUE(grid->IsEditable());
    EXPECT_TRUE(grid->CanDragColSize(0));
    EXPECT_TRUE(grid->CanDragGridSize());
    EXPECT_TRUE(grid->GridLinesEnabled());
    EXPECT_TRUE(grid->CanDragColMove());
    // The global clicked position starts at row 0, column 0.
    EXPECT_EQ(g_clickedRow, 0);
    EXPECT_EQ(g_clickedCol, 0);

    auto* button = dynamic_cast<wxButton*>(frame->FindWindow(ID_ENTER_BUTTON));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetLabel(), "ENTER");
    ASSERT_NE(frame->FindWindow(ID_ENTRY_TEXT), nullptr);
    EXPECT_EQ(frame->Entry()->GetValue(), "");
    // wxTE_PROCESS_ENTER makes the toolkit send an event when Enter is pressed in the entry line,
    // instead of passing the key on.
    EXPECT_TRUE(frame->Entry()->HasFlag(wxTE_PROCESS_ENTER));
}

// The window must fit a 1280 by 1024 screen.
TEST_F(FrameTest, WindowFitsTheScreenWithTheEntryLineBesideTheButton)
{
    const wxSize size = frame->GetSize();
    EXPECT_LE(size.x, 1280);
    EXPECT_LE(size.y, 1024);
    wxWindow* button = frame->FindWindow(ID_ENTER_BUTTON);
    const wxRect entry = frame->Entry()->GetRect();
    // The entry starts at or after the button's right edge. Its right edge may sit up to 2 pixels
    // from the last client column, because sizers can round.
    EXPECT_GE(entry.x, button->GetRect().GetRight());
    // The entry line stretches to the window's right edge.
    EXPECT_NEAR(entry.GetRight(), frame->GetClientSize().x - 1, 2);
}

TEST_F(FrameTest, MenusHaveTheirLabelsIdsOrderAndCheckMarks)
{
    wxMenuBar* bar = frame->GetMenuBar();
    // Item counts include separators and the submenu. File's 13 are the 9 table items, Open Recent
    // and 3 separators. Edit's 22 are 18 items and 4 separators.
    ASSERT_EQ(bar->GetMenuCount(), 4u);
    const char* titles[] = {"&File", "&Edit", "&View", "&Help"};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(bar->GetMenuLabel(i), titles[i]);
    EXPECT_EQ(bar->GetMenu(0)->GetMenuItemCount(), 13u);
    EXPECT_EQ(bar->GetMenu(0)->FindItemByPosition(2)->GetItemLabel(), "Open &Recent");
    EXPECT_TRUE(bar->GetMenu(0)->FindItemByPosition(2)->IsSubMenu());
    EXPECT_EQ(bar->GetMenu(1)->GetMenuItemCount(), 22u);
    EXPECT_EQ(bar->GetMenu(2)->GetMenuItemCount(), 5u);
    EXPECT_EQ(bar->GetMenu(3)->GetMenuItemCount(), 2u);
    EXPECT_TRUE(bar->GetMenu(0)->FindItemByPosition(5)->IsSeparator());
    EXPECT_TRUE(bar->GetMenu(0)->FindItemByPosition(8)->IsSeparator());
    EXPECT_TRUE(bar->GetMenu(0)->FindItemByPosition(11)->IsSeparator());
    EXPECT_TRUE(bar->GetMenu(1)->FindItemByPosition(4)->IsSeparator());
    EXPECT_TRUE(bar->GetMenu(1)->FindItemByPosition(10)->IsSeparator());
    EXPECT_TRUE(bar->GetMenu(1)->FindItemByPosition(13)->IsSeparator());
    EXPECT_TRUE(bar->GetMenu(1)->FindItemByPosition(18)->IsSeparator());
    // Nothing has been done yet, so Undo and Redo start disabled.
    EXPECT_FALSE(bar->IsEnabled(wxID_UNDO));
    EXPECT_FALSE(bar->IsEnabled(wxID_REDO));

    for (const MenuItemCase& c : kMenuItems)
    {
        const wxMenuItem* item = bar->GetMenu(c.menu)->FindItemByPosition(c.position);
        ASSERT_NE(item, nullptr) << c.label;
        EXPECT_EQ(item->GetId(), c.id) << c.label;
        // No streamed name is needed here, since a failed EXPECT_EQ prints the label it got and
        // the one expected.
        EXPECT_EQ(item->GetItemLabel(), c.label);
        EXPECT_EQ(item->GetKind(), c.kind) << c.label;
        // Stock commands get the toolkit's stock help text; our own items have none.
        if (!wxIsStockID(c.id))
        {
            EXPECT_EQ(item->GetHelp(), "") << c.label;
        }
        if (c.kind == wxITEM_CHECK)
        {
            EXPECT_TRUE(item->IsChecked()) << c.label;
        }
    }
}

// Covers 22 bindings. Both Ctrl+Q and Alt+X reach Exit, and both F6 and Shift+F6 reach the focus
// switch.
TEST_F(FrameTest, AcceleratorsReachTheirCommands)
{
    const wxAcceleratorTable* table = frame->GetAcceleratorTable();
    ASSERT_TRUE(table->IsOk());
    struct Key
    {
        int modifiers;
        int key;
        int command;
    };
    const Key keys[] = {{wxMOD_CONTROL, 'N', wxID_NEW},
                        {wxMOD_CONTROL, 'O', wxID_OPEN},
                        {wxMOD_CONTROL, 'S', wxID_SAVE},
                        {wxMOD_CONTROL, 'P', wxID_PRINT},
                        {wxMOD_CONTROL, 'X', wxID_CUT},
                        {wxMOD_CONTROL, 'C', wxID_COPY},
                        {wxMOD_CONTROL, 'V', wxID_PASTE},
                        {wxMOD_ALT, 'X', wxID_EXIT},
                        {wxMOD_CONTROL, 'Z', wxID_UNDO},
                        {wxMOD_CONTROL, 'Y', wxID_REDO},
                        {wxMOD_CONTROL | wxMOD_SHIFT, 'S', wxID_SAVEAS},
                        {wxMOD_CONTROL, 'Q', wxID_EXIT},
                        {wxMOD_NONE, WXK_F1, ID_GUIDE},
                        {wxMOD_CONTROL, 'L', ID_COLUMN_LABEL},
                        {wxMOD_CONTROL, 'T', ID_ADJUST_CURSOR_CELL},
                        {wxMOD_CONTROL | wxMOD_SHIFT, 'F', ID_CHOOSE_FILE},
                        {wxMOD_NONE, WXK_F6, ID_SWITCH_FOCUS},
                        {wxMOD_SHIFT, WXK_F6, ID_SWITCH_FOCUS},
                        {wxMOD_CONTROL, 'F', wxID_FIND},
                        {wxMOD_NONE, WXK_F3, ID_FIND_NEXT},
                        {wxMOD_SHIFT, WXK_F3, ID_FIND_PREVIOUS},
                        {wxMOD_CONTROL, 'H', wxID_REPLACE}};
    for (const Key& k : keys)
    {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = k.key;
        event.SetControlDown((k.modifiers & wxMOD_CONTROL) != 0);
        event.SetAltDown((k.modifiers & wxMOD_ALT) != 0);
        event.SetShiftDown((k.modifiers & wxMOD_SHIFT) != 0);
        EXPECT_EQ(table->GetCommand(event), k.command) << char(k.key);
    }
    wxKeyEvent saveAs(wxEVT_KEY_DOWN);
    saveAs.m_keyCode = 'A';
    saveAs.SetControlDown(true);
    // Ctrl+A is bound to nothing, even though Save As is on Ctrl+Shift+S; GetCommand returns -1
    // when no entry matches.
    EXPECT_EQ(table->GetCommand(saveAs), -1);
    wxKeyEvent shiftZ(wxEVT_KEY_DOWN);
    shiftZ.m_keyCode = 'Z';
    shiftZ.SetControlDown(true);
    shiftZ.SetShiftDown(true);
    // Ctrl+Shift+Z is a second Redo key. That is why the table holds one more entry than the keys
    // listed above.
    EXPECT_EQ(table->GetCommand(shiftZ), wxID_REDO);
    EXPECT_EQ(MainAccelerators().size(), std::size(keys) + 1); // and Ctrl+Shift+Z

    // A key reaches the same handler as its menu item: Ctrl+C copies, Ctrl+V pastes.
    auto key = [&](int code) {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = code;
        event.SetControlDown(true);
        // The lookup sends the command id through Command, the same way a menu click arrives. So
        // this tests the binding and its handler together, not just the table.
        Command(table->GetCommand(event));
    };
    frame->Grid()->SetCellValue(2, 3, "cue");
    frame->Grid()->SetGridCursor(2, 3);
    key('C');
    frame->Grid()->SetGridCursor(6, 1);
    key('V');
    // The cell copied from (2,3) lands at the cursor (6,1), and pasting marks the document
    // modified.
    EXPECT_EQ(Cell(6, 1), "cue");
    EXPECT_TRUE(frame->IsModified());
}

TEST_F(FrameTest, TitleShowsTheModifiedMarkOnce)
{
    // The modified mark is a star inside the brackets after the document name.
    frame->MarkModified();
    EXPECT_EQ(Title(), "Tavrel Ver2.0 [Untitled*]");
    EXPECT_TRUE(frame->IsModified());
    frame->SetTitle("changed by someone else");
    frame->MarkModified(); // already modified: the title is not touched again
    EXPECT_EQ(Title(), "changed by someone else");

    // Setting a name rewrites the title without the star. ShowModifiedTitle and ShowTitle only add
    // or drop the star around that name.
    frame->SetDocumentName("act1.tbl");
    EXPECT_EQ(Title(), "Tavrel Ver2.0 [act1.tbl]");
    frame->ShowModifiedTitle();
    EXPECT_EQ(Title(), "Tavrel Ver2.0 [act1.tbl*]");
    frame->ShowTitle();
    EXPECT_EQ(Title(), "Tavrel Ver2.0 [act1.tbl]");
}

// Only the exact, case-sensitive name counts as untitled. A suffix, a lower-case name or an empty
// name does not.
TEST_F(FrameTest, UntitledMeansExactlyTheNameUntitled)
{
    const struct
    {
        const char* name;
        bool untitled;
    } cases[] = {{"Untitled", true}, {"Untitled.tbl", false}, {"untitled", false}, {"", false}};
    for (const auto& c : cases)
    {
        frame->SetDocumentName(c.name);
        EXPECT_EQ(frame->IsUntitled(), c.untitled) << c.name;
    }
}

// Reset keeps the grid's shape, here 105 rows after appending 5 to 100, and keeps the row labels.
TEST_F(FrameTest, ResetEmptiesCellsColoursLabelsAndWidthsButKeepsShapeAndModifiedFlag)
{
    wxGrid* grid = frame->Grid();
    grid->AppendRows(5);
    grid->SetCellValue(3, 4, "x");
    grid->SetCellTextColour(3, 4, *wxRED);
    grid->SetColLabelValue(2, "Start(time)");
    grid->SetColSize(2, 120);
    grid->SetRowLabelValue(1, "cue");
    frame->Entry()->SetValue("typed");
    frame->SetDocumentName("show.tbl");
    frame->MarkModified();

    frame->ResetDocument();

    // Reset clears cell text and cell attributes, so the red text colour goes back to the default.
    EXPECT_EQ(grid->GetNumberRows(), 105);
    EXPECT_EQ(grid->GetNumberCols(), 100);
    EXPECT_EQ(grid->GetCellValue(3, 4), "");
    EXPECT_EQ(grid->GetCellTextColour(3, 4), grid->GetDefaultCellTextColour());
    EXPECT_EQ(grid->GetColLabelValue(2), "");
    for (int c = 0; c < 100; ++c)
        ASSERT_EQ(grid->GetColSize(c), 50) << c;
    EXPECT_EQ(grid->GetRowLabelValue(1), "cue"); // row labels stay
    EXPECT_EQ(frame->Entry()->GetValue(), "");
    EXPECT_EQ(frame->FileName(), "Untitled");
    // The title loses its star even though the modified flag stays set.
    EXPECT_EQ(Title(), "Tavrel Ver2.0 [Untitled]");
    EXPECT_TRUE(frame->IsModified());
}

TEST_F(FrameTest, AboutShowsTheVersionText)
{
    // Runs About twice. The first run expects a modal message dialog and answers OK. The second
    // records its caption and message for the checks below.
    wxTEST_DIALOG(Command(wxID_ABOUT), wxExpectModal<wxMessageDialog>(wxOK).Describe("About box"));
    wxString caption, message;
    wxTEST_DIALOG(Command(wxID_ABOUT), RecordMessage(caption, message));
    EXPECT_EQ(caption, "About");
    EXPECT_EQ(message, "\n\nTavrel ver2.0.100.107\n\nKorvell, Inc");
    // Showing the About box leaves the document unmodified.
    EXPECT_FALSE(frame->IsModified());
}
