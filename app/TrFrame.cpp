/*
 * Builds the main window and wires it together. The constructor creates the menus, then the
 * controls and the handler objects, then lays them out. Only after that does it tick the View
 * toggles, install the key table and drop targets, and open the start-up table. Each subsystem's
 * handler object gets the shared Document, the grid and the frame's WindowServices face, and
 * BindHandlers routes every menu id and grid event to one of them. The frame also acts as the
 * document's DocumentView and forwards its public test and tool calls to whichever handler does
 * the work.
 */
#include "app/TrFrame.h"

#include "app/app_icons.h"
#include "app/operators_guide.h"
#include "files/csv_commands_ui.h"
#include "files/file_commands_ui.h"
#include "files/print_commands_ui.h"
#include "files/recent_files_ui.h"
#include "files/recovery_ui.h"
#include "files/stored_area_ui.h"
#include "grid/cue_grid.h"
#include "grid/cue_table.h"
#include "grid/entry_line.h"
#include "grid/ids.h"
#include "table/cell_checks_commands_ui.h"
#include "table/cell_handlers_ui.h"
#include "table/clipboard_ui.h"
#include "table/column_width_commands_ui.h"
#include "table/edit_commands_ui.h"
#include "table/file_check.h"
#include "table/find_commands_ui.h"
#include "table/label_handlers_ui.h"
#include "table/undo_commands_ui.h"
#include "tavrel_version.h" // generated from the project version
#include "timecode/adjust_ui.h"

#include <wx/accel.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/dnd.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/stdpaths.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>

// Adjacent string literals are joined at compile time, so the version macro has to expand to a
// string literal; the title functions append the document name and a closing bracket to this
// prefix.
const char* const TitlePrefix = "Tavrel Ver" TAVREL_SHORT_VERSION " [";

namespace
{
// Initial pixel width given to the entry text control; the strip sizer starts it there and widens
// it with the window.
constexpr int kEntryMinWidth = 240;

// A table file dropped on the window opens as File/Open would open it.
class TableDropTarget : public wxFileDropTarget
{
public:
    // Keeps a reference to the frame's FileCommands rather than a copy, so every drop target
    // reaches the same object.
    explicit TableDropTarget(FileCommands& files) : m_files(files) {}
    // The drop coordinates are ignored; the whole path list goes to OpenDropped, and its result
    // tells the toolkit whether the drop was taken.
    bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& paths) override
    {
        return m_files.OpenDropped(paths);
    }

private:
    FileCommands& m_files;
};
// Handed to the Document's constructor, together with the frame, in the member initializer below.
constexpr int kHistorySteps = 200;
} // namespace

// Returned as a vector so the constructor can give wxAcceleratorTable its size and data. Some
// commands have two keys: Ctrl-Y and Ctrl-Shift-Z both redo, Alt-X and Ctrl-Q both exit, and F6
// and Shift-F6 both switch focus. ID_SWITCH_FOCUS has no menu item, so this table is the only way
// to reach it.
std::vector<wxAcceleratorEntry> MainAccelerators()
{
    return {
        {wxACCEL_CTRL, 'N', wxID_NEW},
        {wxACCEL_CTRL, 'O', wxID_OPEN},
        {wxACCEL_CTRL, 'S', wxID_SAVE},
        {wxACCEL_CTRL, 'P', wxID_PRINT},
        {wxACCEL_CTRL, 'X', wxID_CUT},
        {wxACCEL_CTRL, 'C', wxID_COPY},
        {wxACCEL_CTRL, 'V', wxID_PASTE},
        {wxACCEL_ALT, 'X', wxID_EXIT},
        {wxACCEL_CTRL, 'Z', wxID_UNDO},
        {wxACCEL_CTRL, 'Y', wxID_REDO},
        {wxACCEL_CTRL | wxACCEL_SHIFT, 'Z', wxID_REDO},
        // The usual desktop keys beside those above.
        {wxACCEL_CTRL | wxACCEL_SHIFT, 'S', wxID_SAVEAS},
        {wxACCEL_CTRL, 'Q', wxID_EXIT},
        {wxACCEL_NORMAL, WXK_F1, ID_GUIDE},
        // The keyboard's ways to what needs the mouse otherwise; F6 moves between the grid,
        // which keeps Tab for itself, and the entry line.
        {wxACCEL_CTRL, 'L', ID_COLUMN_LABEL},
        {wxACCEL_CTRL, 'T', ID_ADJUST_CURSOR_CELL},
        {wxACCEL_CTRL | wxACCEL_SHIFT, 'F', ID_CHOOSE_FILE},
        {wxACCEL_NORMAL, WXK_F6, ID_SWITCH_FOCUS},
        {wxACCEL_SHIFT, WXK_F6, ID_SWITCH_FOCUS},
        // Searching the cells, with the usual desktop keys.
        {wxACCEL_CTRL, 'F', wxID_FIND},
        {wxACCEL_NORMAL, WXK_F3, ID_FIND_NEXT},
        {wxACCEL_SHIFT, WXK_F3, ID_FIND_PREVIOUS},
        {wxACCEL_CTRL, 'H', wxID_REPLACE},
    };
}

// The document is built before the body runs, from the frame itself and the history count; the
// path is used only at the end, once every handler exists.
TavrelFrame::TavrelFrame(const wxString& path)
    : wxFrame(nullptr, wxID_ANY, TitlePrefix, wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE),
      m_document(*this, kHistorySteps)
{
    // Menus come first because CreateHandlers, reached from BuildControls, hands m_recentMenu to
    // RecentFiles, and LayOut needs the controls built.
    BuildMenus();
    BuildControls();
    LayOut();

    wxMenuBar* bar = GetMenuBar();
    // Checking a menu item from code sends no menu event, so the EditCommands toggle handlers do
    // not run here; the marks only record the state, which handlers read back through IsChecked.
    for (int id : {ID_EDITABLE, ID_COL_DRAG_RESIZE, ID_GRID_DRAG_RESIZE, ID_GRID_LINES})
        bar->Check(id, true);

    // Gives the document its untitled name; OpenAtStartup below may replace it.
    SetDocumentName(UntitledName);

    const std::vector<wxAcceleratorEntry> keys = MainAccelerators();
    // The table takes the entry count as an int and the entries as a contiguous array, which the
    // vector's data() provides.
    SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(keys.size()), keys.data()));

    // Lets columns be reordered by dragging their labels.
    m_grid->EnableDragColMove(true);
    // Over the grid too: it is most of the window.
    SetDropTarget(new TableDropTarget(*m_files));
    // A window owns and deletes the drop target it is given, so the grid window gets a separate
    // object sharing the same FileCommands.
    m_grid->GetGridWindow()->SetDropTarget(new TableDropTarget(*m_files));

    // The application icon: the small sizes now, the large ones once the grid has been drawn.
    SetAppIcons(this, m_grid->GetGridWindow());

    // Runs only once every handler exists and is bound and the layout is set, so whatever opening
    // a table triggers finds them in place.
    m_files->OpenAtStartup(path);
    // Keys go to the table at start: arrows move the cursor, typing edits the cursor cell.
    m_grid->SetFocus();
}

// The text after a tab in each label names its key; MainAccelerators holds the same keys, so a
// change to one belongs in both.
void TavrelFrame::BuildMenus()
{
    auto* fileMenu = new wxMenu;
    fileMenu->Append(wxID_NEW, "&New\tCtrl-N", "");
    fileMenu->Append(wxID_OPEN, "&Open\tCtrl-O", "");
    // The submenu starts empty and is kept for RecentFiles, created later in CreateHandlers, to
    // fill; OnOpenRecent is bound to wxID_FILE1 through wxID_FILE9 for its items.
    m_recentMenu = new wxMenu;
    fileMenu->AppendSubMenu(m_recentMenu, "Open &Recent");
    fileMenu->Append(wxID_SAVE, "&Save\tCtrl-S", "");
    fileMenu->Append(wxID_SAVEAS, "Save &As\tCtrl-Shift-S", "");
    fileMenu->AppendSeparator();
    fileMenu->Append(ID_IMPORT_CSV, "&Import CSV...", "");
    fileMenu->Append(ID_EXPORT_CSV, "&Export as CSV...", "");
    fileMenu->AppendSeparator();
    fileMenu->Append(wxID_PREVIEW, "Print Pre&view...", "");
    fileMenu->Append(wxID_PRINT, "&Print...\tCtrl-P", "");
    fileMenu->AppendSeparator();
    fileMenu->Append(wxID_EXIT, "E&xit\tAlt-X", "");

    // These check items get their initial marks in the constructor, after the bar exists.
    auto* viewMenu = new wxMenu;
    viewMenu->AppendCheckItem(ID_EDITABLE, "&Editable", "");
    viewMenu->AppendCheckItem(ID_COL_DRAG_RESIZE, "C&ol drag-resize", "");
    viewMenu->AppendCheckItem(ID_GRID_DRAG_RESIZE, "&Grid drag-resize", "");
    viewMenu->AppendCheckItem(ID_GRID_LINES, "Grid &Lines", "");
    viewMenu->Append(ID_AUTOSIZE_COLS, "&Auto-size cols", "");

    auto* editMenu = new wxMenu;
    editMenu->Append(wxID_CUT, "Cut\tCtrl-X", "");
    editMenu->Append(wxID_COPY, "Copy\tCtrl-C", "");
    editMenu->Append(wxID_PASTE, "Paste\tCtrl-V", "");
    editMenu->Append(ID_COPY_TAB_SEPARATED, "Copy as &Tab-Separated", "");
    editMenu->AppendSeparator();
    editMenu->Append(ID_INSERT_ROW, "&Insert row", "");
    editMenu->Append(ID_INSERT_COL, "Insert &column", "");
    editMenu->Append(ID_DELETE_ROWS, "Delete selected ro&ws", "");
    editMenu->Append(ID_DELETE_COLS, "Delete selected col&s", "");
    editMenu->Append(ID_CLEAR_CELLS, "Cl&ear grid cell contents", "");
    editMenu->AppendSeparator();
    editMenu->Append(wxID_UNDO, "&Undo\tCtrl-Z", "");
    editMenu->Append(wxID_REDO, "&Redo\tCtrl-Y", "");
    editMenu->AppendSeparator();
    editMenu->Append(wxID_FIND, "Fin&d...\tCtrl-F", "");
    editMenu->Append(ID_FIND_NEXT, "Find &Next\tF3", "");
    editMenu->Append(ID_FIND_PREVIOUS, "Find Pre&vious\tShift-F3", "");
    editMenu->Append(wxID_REPLACE, "Re&place...\tCtrl-H", "");
    // What a double click on a label, a Ctrl-click and a double click on an empty file cell
    // do, for the cursor cell, from the keyboard.
    editMenu->AppendSeparator();
    editMenu->Append(ID_COLUMN_LABEL, "Column &Label...\tCtrl-L", "");
    editMenu->Append(ID_ADJUST_CURSOR_CELL, "&Adjust Timecode...\tCtrl-T", "");
    editMenu->Append(ID_CHOOSE_FILE, "Choose &File...\tCtrl-Shift-F", "");
    // The undo history is given the Edit menu and the key texts before SetMenuStrings, which uses
    // them for the Undo and Redo items appended above.
    UndoHistory& history = m_document.History();
    history.SetEditMenu(editMenu);
    history.SetUndoAccelerator("\tCtrl-Z");
    history.SetRedoAccelerator("\tCtrl-Y");
    history.SetMenuStrings();

    auto* helpMenu = new wxMenu;
    helpMenu->Append(wxID_ABOUT, "&About Tavrel", "");
    helpMenu->Append(ID_GUIDE, "Operator's &Guide\tF1", "");

    auto* bar = new wxMenuBar;
    bar->Append(fileMenu, "&File");
    bar->Append(editMenu, "&Edit");
    bar->Append(viewMenu, "&View");
    bar->Append(helpMenu, "&Help");
    // The constructor reads this bar back through GetMenuBar, and IsChecked answers from it.
    SetMenuBar(bar);
}

void TavrelFrame::BuildControls()
{
    // Both the button and the entry control carry ids that BindHandlers routes to
    // CellHandlers::OnEnter, so a click and the Enter key do the same thing.
    m_enterButton = new wxButton(this, ID_ENTER_BUTTON, "ENTER", wxPoint(0, 0), wxDefaultSize, 0);
    // Enter in a GTK text control reaches us only with wxTE_PROCESS_ENTER.
    m_entry = new wxTextCtrl(this, ID_ENTRY_TEXT, "", wxDefaultPosition, wxSize(kEntryMinWidth, -1),
                             wxTE_PROCESS_ENTER);

    // Resets the shared clicked-cell globals to the top-left cell before the grid exists and any
    // click handler can read them.
    g_clickedRow = 0;
    g_clickedCol = 0;

    // wxWANTS_CHARS lets the grid receive keys such as Tab and Enter itself instead of losing them
    // to dialog navigation.
    m_grid = new CueGrid(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS);
    // Our own table: it answers as the toolkit's string table does and lets commands move
    // texts in and out without copies.
    m_grid->SetTable(new CueTable(0, 0), true, wxGrid::wxGridSelectCells);
    // The document learns the grid right after the table is set and before any handler is created,
    // since every handler is built from m_document and m_grid.
    m_document.SetGrid(m_grid);
    // Answers about media files arrive on a worker thread; the window redraws on its own. The
    // texts did not change, so neither did what a save stores.
    m_fileChecks = std::make_shared<FileCheckCache>(FileCheckCache::RegularFileExists, [this] {
        // The callback runs on the worker thread, so it touches no window itself; CallAfter queues
        // the redraw and status update for the main thread's event loop.
        CallAfter([this] {
            m_checks->Redraw();
            // The status line is rebuilt for the current cursor cell, since an answer can change
            // what it says about that cell.
            UpdateStatusLine(m_grid->GetGridCursorRow(), m_grid->GetGridCursorCol());
        });
    });
    // Built before CreateHandlers because CheckCommands, FileCommands, PrintCommands and
    // CsvCommands take it by reference.
    m_storedArea = std::make_unique<StoredAreaCache>(m_grid);
    // wxST_NO_AUTORESIZE keeps a long note from resizing the label and so the layout;
    // wxST_ELLIPSIZE_END cuts the note with an ellipsis instead.
    m_status = new wxStaticText(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                                wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
    // The handlers are there before the grid gets its rows: the grid reports its first cursor
    // cell to them.
    CreateHandlers();
    BindHandlers();
    // The table was created as 0 by 0, so these two calls give the grid its whole working size.
    m_grid->AppendRows(kWorkingRows);
    m_grid->AppendCols(kWorkingCols);
    // Blank labels replace the grid's default lettered column labels.
    for (int c = 0; c < m_grid->GetNumberCols(); ++c)
        m_grid->SetColLabelValue(c, "");
}

// Objects are built in dependency order, each after everything it takes a reference to. EntryLine
// comes before the commands that use it, AdjustCommands before CellHandlers captures it,
// RecoveryKeeper before FileCommands, and FileCommands before CsvCommands.
void TavrelFrame::CreateHandlers()
{
    m_entryLine = std::make_unique<EntryLine>(m_entry);
    m_checks =
        std::make_unique<CheckCommands>(m_grid, m_document, m_fileChecks, *m_storedArea, m_status);
    m_undo = std::make_unique<UndoCommands>(m_document, m_grid, *m_entryLine);
    // The private WindowServices base converts here, inside the class, so the handlers get only
    // that interface and not the frame.
    WindowServices& window = *this;
    m_edit = std::make_unique<EditCommands>(m_document, m_grid, window);
    m_widths = std::make_unique<ColumnWidthCommands>(m_document, m_grid, window);
    m_labels = std::make_unique<LabelHandlers>(m_document, m_grid, window);
    m_clipboard = std::make_unique<ClipboardCommands>(m_document, m_grid, *m_entryLine);
    m_find = std::make_unique<FindCommands>(m_document, m_grid, window);
    m_adjust = std::make_unique<AdjustCommands>(m_document, m_grid, window);
    // CellHandlers receives a callback instead of AdjustCommands itself; the raw pointer it
    // captures stays valid while m_adjust lives.
    m_cells = std::make_unique<CellHandlers>(
        m_document, m_grid, *m_entryLine, window,
        [adjust = m_adjust.get()](wxGridEvent& event) { adjust->OfferAdjust(event); });
    m_recovery = std::make_unique<RecoveryKeeper>(m_document, m_grid);
    m_files = std::make_unique<FileCommands>(m_document, m_grid, *m_entryLine, *m_storedArea,
                                             window, *m_recovery);
    // Each document notification drives RecoveryKeeper::Follow; the destructor clears this
    // listener before anything else.
    m_document.SetListener([recovery = m_recovery.get()] { recovery->Follow(); });
    m_recentFiles = std::make_unique<RecentFiles>(m_recentMenu);
    m_files->SetRecentFiles(m_recentFiles.get());
    m_printing = std::make_unique<PrintCommands>(m_document, m_grid, *m_storedArea, window);
    m_csv = std::make_unique<CsvCommands>(m_document, m_grid, *m_entryLine, *m_storedArea, window,
                                          *m_files);
}

// Everything is bound on the frame, so grid events, being command events, arrive here after
// propagating up from the grid. Handlers are bound through raw pointers into objects the frame
// owns.
void TavrelFrame::BindHandlers()
{
    FileCommands* files = m_files.get();
    Bind(wxEVT_MENU, &FileCommands::OnNew, files, wxID_NEW);
    Bind(wxEVT_MENU, &FileCommands::OnOpen, files, wxID_OPEN);
    // One range binding covers the nine ids wxID_FILE1 to wxID_FILE9 used by the recent-file
    // items.
    Bind(wxEVT_MENU, &FileCommands::OnOpenRecent, files, wxID_FILE1, wxID_FILE9);
    Bind(wxEVT_MENU, &FileCommands::OnSave, files, wxID_SAVE);
    Bind(wxEVT_MENU, &FileCommands::OnSaveAs, files, wxID_SAVEAS);
    Bind(wxEVT_MENU, &FileCommands::OnExit, files, wxID_EXIT);
    Bind(wxEVT_MENU, &PrintCommands::OnPreview, m_printing.get(), wxID_PREVIEW);
    Bind(wxEVT_MENU, &PrintCommands::OnPrint, m_printing.get(), wxID_PRINT);
    // Closing the window and switching activation go to FileCommands, like the file menu commands.
    Bind(wxEVT_CLOSE_WINDOW, &FileCommands::OnClose, files);
    Bind(wxEVT_ACTIVATE, &FileCommands::OnActivate, files);
    Bind(wxEVT_MENU, &CsvCommands::OnImportCsv, m_csv.get(), ID_IMPORT_CSV);
    Bind(wxEVT_MENU, &CsvCommands::OnExportCsv, m_csv.get(), ID_EXPORT_CSV);
    Bind(wxEVT_MENU, &TavrelFrame::OnAbout, this, wxID_ABOUT);
    Bind(wxEVT_MENU, &TavrelFrame::OnGuide, this, ID_GUIDE);
    Bind(wxEVT_MENU, &TavrelFrame::OnSwitchFocus, this, ID_SWITCH_FOCUS);

    Bind(wxEVT_MENU, &UndoCommands::OnUndo, m_undo.get(), wxID_UNDO);
    Bind(wxEVT_MENU, &UndoCommands::OnRedo, m_undo.get(), wxID_REDO);
    // Bound with no id, so UndoCommands sees every menu opening.
    Bind(wxEVT_MENU_OPEN, &UndoCommands::OnMenuOpen, m_undo.get());

    EditCommands* edit = m_edit.get();
    Bind(wxEVT_MENU, &EditCommands::OnToggleEditable, edit, ID_EDITABLE);
    Bind(wxEVT_MENU, &EditCommands::OnToggleColDragResize, edit, ID_COL_DRAG_RESIZE);
    Bind(wxEVT_MENU, &EditCommands::OnToggleGridDragResize, edit, ID_GRID_DRAG_RESIZE);
    Bind(wxEVT_MENU, &EditCommands::OnToggleGridLines, edit, ID_GRID_LINES);
    Bind(wxEVT_MENU, &ColumnWidthCommands::OnAutoSizeCols, m_widths.get(), ID_AUTOSIZE_COLS);
    Bind(wxEVT_GRID_COL_SIZE, &ColumnWidthCommands::OnColSize, m_widths.get());
    Bind(wxEVT_MENU, &EditCommands::OnInsertRow, edit, ID_INSERT_ROW);
    Bind(wxEVT_MENU, &EditCommands::OnInsertCol, edit, ID_INSERT_COL);
    Bind(wxEVT_MENU, &EditCommands::OnDeleteRows, edit, ID_DELETE_ROWS);
    Bind(wxEVT_MENU, &EditCommands::OnDeleteCols, edit, ID_DELETE_COLS);
    Bind(wxEVT_MENU, &EditCommands::OnClearCells, edit, ID_CLEAR_CELLS);

    Bind(wxEVT_MENU, &ClipboardCommands::OnCut, m_clipboard.get(), wxID_CUT);
    Bind(wxEVT_MENU, &ClipboardCommands::OnCopy, m_clipboard.get(), wxID_COPY);
    Bind(wxEVT_MENU, &ClipboardCommands::OnPaste, m_clipboard.get(), wxID_PASTE);
    Bind(wxEVT_MENU, &ClipboardCommands::OnCopyTabSeparated, m_clipboard.get(),
         ID_COPY_TAB_SEPARATED);

    FindCommands* find = m_find.get();
    Bind(wxEVT_MENU, &FindCommands::OnFind, find, wxID_FIND);
    Bind(wxEVT_MENU, &FindCommands::OnFindNext, find, ID_FIND_NEXT);
    Bind(wxEVT_MENU, &FindCommands::OnFindPrevious, find, ID_FIND_PREVIOUS);
    Bind(wxEVT_MENU, &FindCommands::OnReplace, find, wxID_REPLACE);

    CellHandlers* cells = m_cells.get();
    Bind(wxEVT_GRID_CELL_LEFT_CLICK, &CellHandlers::OnCellLeftClick, cells);
    Bind(wxEVT_GRID_CELL_LEFT_DCLICK, &CellHandlers::OnCellLeftDClick, cells);
    Bind(wxEVT_GRID_SELECT_CELL, &CellHandlers::OnSelectCell, cells);
    Bind(wxEVT_GRID_EDITOR_SHOWN, &CellHandlers::OnEditorShown, cells);
    Bind(wxEVT_GRID_CELL_CHANGED, &CellHandlers::OnCellChange, cells);
    Bind(wxEVT_GRID_EDITOR_HIDDEN, &CellHandlers::OnEditorHidden, cells);
    Bind(wxEVT_BUTTON, &CellHandlers::OnEnter, cells, ID_ENTER_BUTTON);
    Bind(wxEVT_TEXT_ENTER, &CellHandlers::OnEnter, cells, ID_ENTRY_TEXT);

    Bind(wxEVT_MENU, &AdjustCommands::OnAdjustTimeCode, m_adjust.get(), ID_ADJUST_TIMECODE);
    Bind(wxEVT_MENU, &AdjustCommands::OnAdjustCursorCell, m_adjust.get(), ID_ADJUST_CURSOR_CELL);
    // Update-UI events let the handler enable or disable Adjust Timecode for the current cursor
    // cell; Choose File below works the same way.
    Bind(wxEVT_UPDATE_UI, &AdjustCommands::OnUpdateAdjustCursorCell, m_adjust.get(),
         ID_ADJUST_CURSOR_CELL);
    Bind(wxEVT_MENU, &CellHandlers::OnChooseFile, cells, ID_CHOOSE_FILE);
    Bind(wxEVT_UPDATE_UI, &CellHandlers::OnUpdateChooseFile, cells, ID_CHOOSE_FILE);
    Bind(wxEVT_MENU, &LabelHandlers::OnColumnLabel, m_labels.get(), ID_COLUMN_LABEL);

    Bind(wxEVT_GRID_LABEL_LEFT_CLICK, &LabelHandlers::OnLabelLeftClick, m_labels.get());
    Bind(wxEVT_GRID_LABEL_LEFT_DCLICK, &LabelHandlers::OnLabelLeftDClick, m_labels.get());
}

void TavrelFrame::LayOut()
{
    auto* strip = new wxBoxSizer(wxHORIZONTAL);
    strip->Add(m_enterButton, 0, wxLEFT, 0);
    // The entry line takes what the window leaves beside the button.
    strip->Add(m_entry, 1, wxEXPAND, 0);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(strip, 0, wxEXPAND, 0);
    top->Add(m_grid, 1, wxEXPAND, 0);
    top->Add(m_status, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP | wxBOTTOM, 3);
    SetAutoLayout(true);
    SetSizer(top);
    // Fit sizes the frame to the sizer's minimum, which a wide grid pushes past the screen; the
    // clamp below follows from that.
    top->Fit(this);

    // A 100-column grid asks for far more than a screen; open at a size that fits the display.
    const wxRect screen = wxDisplay(wxDisplay::GetFromWindow(this) == wxNOT_FOUND
                                        ? 0u
                                        : static_cast<unsigned>(wxDisplay::GetFromWindow(this)))
                              .GetClientArea();
    // On a 1920x1080 client area, a fitted 5000x3000 frame becomes 1728x972 through integer
    // division; a frame already smaller keeps its size.
    wxSize size = GetSize();
    size.x = std::min(size.x, screen.width * 9 / 10);
    size.y = std::min(size.y, screen.height * 9 / 10);
    SetSize(size);
    // The frame is centred on both axes after the clamp, so a shrunken frame sits centred with its
    // full size visible.
    Centre(wxBOTH);
}

TavrelFrame::~TavrelFrame()
{
    // Cleared first, so no document change during teardown reaches RecoveryKeeper.
    m_document.SetListener(nullptr);
    // The worker is stopped ahead of DestroyChildren, since its callback calls into m_checks and
    // the grid.
    if (m_fileChecks)
        m_fileChecks->Stop();
    // The grid's drawing reads this frame's members (the document folder for the file checks),
    // so the children go while those members still exist.
    DestroyChildren();
}

// For a document named cues.tbl, this gives the prefix followed by cues.tbl and a closing bracket;
// the modified form puts an asterisk before the bracket.
void TavrelFrame::ShowTitle() { SetTitle(TitlePrefix + m_document.Name() + "]"); }

void TavrelFrame::ShowModifiedTitle() { SetTitle(TitlePrefix + m_document.Name() + "*]"); }

// The DocumentView entry point, which passes the document's modified state on to one of the two
// public forms.
void TavrelFrame::ShowTitle(bool modified)
{
    if (modified)
        ShowModifiedTitle();
    else
        ShowTitle();
}

// Called by the document after its table changes. The entry line first copies the cursor cell's
// text, then the checks are redrawn, then the status line is recomputed for the cursor cell.
void TavrelFrame::ShowChangedTable()
{
    m_entryLine->FollowCursorCell(m_grid);
    RefreshChecks();
    UpdateStatusLine(m_grid->GetGridCursorRow(), m_grid->GetGridCursorCol());
}

void TavrelFrame::ShowPopupMenu(wxMenu& menu, const wxPoint& screenPoint)
{
    // Tests replace the real popup menu, which waits for the mouse; both take a point of the
    // window's client area.
    const wxPoint at = ScreenToClient(screenPoint);
    // An unset std::function tests false, so without SetPopupShower the real, blocking PopupMenu
    // runs.
    if (m_popupShower)
        m_popupShower(menu, at);
    else
        PopupMenu(&menu, at);
}

// The View toggles' state lives only in these menu check marks; handlers read it here through
// WindowServices.
bool TavrelFrame::IsChecked(int id) { return GetMenuBar()->IsChecked(id); }

// What the tests and tools reach through the window, forwarded to the object that does it.
void TavrelFrame::RefreshChecks() { m_checks->Refresh(); }

void TavrelFrame::UpdateStatusLine(int row, int col) { m_checks->UpdateStatusLine(row, col); }

void TavrelFrame::ShowStatusNote(const wxString& note) { m_checks->ShowNote(note); }

wxString TavrelFrame::StatusText() const { return m_checks->StatusText(); }

void TavrelFrame::PasteText(const wxString& text) { m_clipboard->PasteText(text); }

// These calls hand each request unchanged to FileCommands, so tests drive the same code as the
// menus.
void TavrelFrame::ResetDocument() { m_files->ResetDocument(); }

bool TavrelFrame::LoadTable(const wxString& path) { return m_files->LoadTable(path); }

bool TavrelFrame::SaveTable(const wxString& path) { return m_files->SaveTable(path); }

bool TavrelFrame::OfferRecovery() { return m_files->OfferRecovery(); }

RecoveryKeeper& TavrelFrame::Recovery() { return *m_recovery; }

void TavrelFrame::SetBeforeReplaceHook(BeforeReplaceHook hook)
{
    m_files->SetBeforeReplaceHook(std::move(hook));
}

const wxString& TavrelFrame::CellFileDir() const { return m_cells->CellFileDir(); }

// HasFocus is true only for the text control itself, so from the grid, the button or anywhere else
// F6 goes to the entry line.
void TavrelFrame::OnSwitchFocus(wxCommandEvent&)
{
    if (m_entry->HasFocus())
        m_grid->SetFocus();
    else
    {
        // Typing then replaces the cell's text, as typing into a cell does.
        m_entry->SetFocus();
        m_entry->SelectAll();
    }
}

void TavrelFrame::OnGuide(wxCommandEvent&)
{
    // The candidate locations come from the executable's path.
    const std::vector<wxString> candidates =
        GuideCandidates(wxStandardPaths::Get().GetExecutablePath());
    // An empty result means no candidate was found; the branches below test exactly that.
    const wxString path = FindGuide(candidates);
    // A test's opener is used when one is set; otherwise the desktop's default application opens
    // the file, and its bool result says whether the launch started.
    const GuideOpener open = m_guideOpener ? m_guideOpener : [](const wxString& file) {
        return wxLaunchDefaultApplication(file);
    };
    // Silent on success. Otherwise the message lists every candidate when none was found, or just
    // the one path when opening it failed.
    if (!path.empty() && open(path))
        return;
    wxString message = path.empty() ? wxString("The operator's guide was not found. Looked for:")
                                    : wxString("The operator's guide could not be opened:");
    for (const wxString& candidate : path.empty() ? candidates : std::vector<wxString>{path})
        message += "\n" + candidate;
    wxMessageBox(message, "Operator's Guide", wxOK | wxICON_WARNING, this);
}

void TavrelFrame::OnAbout(wxCommandEvent&)
{
    // Shows all four version parts from the generated header, where the title uses only the short
    // version string.
    wxString message =
        wxString::Format("\n\nTavrel ver%d.%d.%d.%d", TAVREL_VERSION_MAJOR, TAVREL_VERSION_MINOR,
                         TAVREL_VERSION_PATCH, TAVREL_VERSION_BUILD);
    message += "\n\nKorvell, Inc";
    wxMessageBox(message, "About", wxOK, nullptr);
}
