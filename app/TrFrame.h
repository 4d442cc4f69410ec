// The main window: it builds the menus, the entry line with its ENTER button, the cue grid and
// the status line, and binds every command and grid event to the handler object of its
// subsystem. The members are grouped under the file that defines what they are or forward to.
#ifndef TAVREL_TRFRAME_H
#define TAVREL_TRFRAME_H

#include "files/safe_write.h"
#include "grid/clicked_cell.h"
#include "grid/cue_grid.h"
#include "grid/document.h"
#include "grid/window_services.h"

#include <wx/frame.h>
#include <wx/string.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class wxAcceleratorEntry;
class wxButton;
class wxMenu;
class wxStaticText;
class wxTextCtrl;
class AdjustCommands;
class CellHandlers;
class CheckCommands;
class ClipboardCommands;
class ColumnWidthCommands;
class CsvCommands;
class EditCommands;
class EntryLine;
class FileCheckCache;
class FileCommands;
class FindCommands;
class LabelHandlers;
class PrintCommands;
class RecentFiles;
class RecoveryKeeper;
class StoredAreaCache;
class UndoCommands;

extern const char* const TitlePrefix; // "Tavrel Ver2.0 [", the version from tavrel_version.h

// The key bindings of the main window, in their table order.
std::vector<wxAcceleratorEntry> MainAccelerators();

class TavrelFrame : public wxFrame, private DocumentView, private WindowServices
{
public:
    // --- app/TrFrame.cpp: the window itself ---
    explicit TavrelFrame(const wxString& path);
    ~TavrelFrame() override;

    // The title: the document's name, with the modified mark or without it.
    void ShowTitle();
    void ShowModifiedTitle();

    wxGrid* Grid() const { return m_grid; }
    wxTextCtrl* Entry() const { return m_entry; }

    // Shows a popup menu at a point of the window's client area. Tests replace it, since a
    // real popup menu waits for the mouse.
    using PopupShower = std::function<void(wxMenu& menu, const wxPoint& at)>;
    void SetPopupShower(PopupShower shower) { m_popupShower = std::move(shower); }

    // Opens the operator's guide in the desktop's viewer; false when it could not. Tests
    // replace it, since a real viewer is another program.
    using GuideOpener = std::function<bool(const wxString& path)>;
    void SetGuideOpener(GuideOpener opener) { m_guideOpener = std::move(opener); }

    // Called by each file a save writes, just before the new file replaces the old one. Tests
    // set it to make the save fail at that point.
    void SetBeforeReplaceHook(BeforeReplaceHook hook);

    // --- grid/document.cpp: name, folder, undo history and modified mark ---
    void MarkModified() { m_document.MarkModified(); }
    void SetDocumentName(const wxString& name) { m_document.SetName(name); }
    bool IsUntitled() const { return m_document.IsUntitled(); }
    const wxString& FileName() const { return m_document.Name(); }
    const wxString& DirName() const { return m_document.Folder(); }
    wxString DocumentPath() const { return m_document.Path(); }
    bool IsModified() const { return m_document.IsModified(); }
    UndoHistory& History() { return m_document.History(); }

    // --- grid/cue_grid.cpp ---
    // Adds rows and columns (with blank labels) until the grid has at least this many.
    void GrowGrid(int rows, int cols) { ::GrowGrid(m_grid, rows, cols); }

    // --- files/file_commands_ui.cpp (FileCommands) ---
    // An empty working table named Untitled; the modified mark stays as it is.
    void ResetDocument();
    // Both return whether the table file was read or written. A table file is read whole,
    // with the grid grown to hold every stored row and column, or not at all.
    bool LoadTable(const wxString& path);
    bool SaveTable(const wxString& path);
    // At start-up: offers the changes that programs no longer running left unsaved; whether
    // a table was recovered.
    bool OfferRecovery();

    // --- files/recovery_ui.cpp (RecoveryKeeper) ---
    RecoveryKeeper& Recovery();
    // --- files/recent_files_ui.cpp ---
    RecentFiles& Recent() { return *m_recentFiles; }
    // --- files/print_commands_ui.cpp ---
    PrintCommands& Printing() { return *m_printing; }

    // --- table/clipboard_ui.cpp (ClipboardCommands) ---
    // What Edit/Paste does with the clipboard's text once it has it: the block goes in at the
    // cursor cell as one undo step.
    void PasteText(const wxString& text);

    // --- table/column_width_commands_ui.cpp (ColumnWidthCommands) ---
    // Auto-size and column drags; tests set when auto-size shows its progress dialog.
    ColumnWidthCommands& ColumnWidths() { return *m_widths; }

    // --- table/cell_handlers_ui.cpp (CellHandlers) ---
    const wxString& CellFileDir() const;

    // --- table/cell_checks_commands_ui.cpp (CheckCommands) ---
    // Redraws the cell checks after texts or labels changed, and explains a cell.
    void RefreshChecks() override;
    void UpdateStatusLine(int row, int col) override;
    void ShowStatusNote(const wxString& note) override;
    wxString StatusText() const;

private:
    // --- app/TrFrame.cpp: building and wiring ---
    void BuildMenus();
    void BuildControls();
    void CreateHandlers();
    void BindHandlers();
    void LayOut();
    void OnAbout(wxCommandEvent& event);
    void OnGuide(wxCommandEvent& event);
    // F6: the grid keeps Tab for itself, so this key moves between it and the entry line.
    void OnSwitchFocus(wxCommandEvent& event);

    // --- app/TrFrame.cpp: DocumentView, what shows the document ---
    void ShowTitle(bool modified) override;
    void ShowChangedTable() override;

    // --- app/TrFrame.cpp: WindowServices, what the handlers ask of the window ---
    wxWindow* MainWindow() override { return this; }
    void ShowPopupMenu(wxMenu& menu, const wxPoint& screenPoint) override;
    bool IsChecked(int id) override;

    // --- app/TrFrame.cpp: the controls ---
    wxButton* m_enterButton = nullptr;
    wxTextCtrl* m_entry = nullptr;
    CueGrid* m_grid = nullptr;
    wxStaticText* m_status = nullptr;
    PopupShower m_popupShower;
    wxMenu* m_recentMenu = nullptr; // File/Open Recent
    GuideOpener m_guideOpener;

    // --- grid/document.cpp ---
    Document m_document;
    // --- grid/entry_line.cpp ---
    std::unique_ptr<EntryLine> m_entryLine;
    // --- table/file_check.cpp: media file lookups, answered on a worker thread ---
    std::shared_ptr<FileCheckCache> m_fileChecks;
    // --- files/stored_area_ui.cpp: which cells a save keeps ---
    std::unique_ptr<StoredAreaCache> m_storedArea;

    // --- the handlers, one object per subsystem file ---
    std::unique_ptr<CheckCommands> m_checks;        // table/cell_checks_commands_ui.cpp
    std::unique_ptr<UndoCommands> m_undo;           // table/undo_commands_ui.cpp
    std::unique_ptr<EditCommands> m_edit;           // table/edit_commands_ui.cpp
    std::unique_ptr<ColumnWidthCommands> m_widths;  // table/column_width_commands_ui.cpp
    std::unique_ptr<LabelHandlers> m_labels;        // table/label_handlers_ui.cpp
    std::unique_ptr<ClipboardCommands> m_clipboard; // table/clipboard_ui.cpp
    std::unique_ptr<FindCommands> m_find;           // table/find_commands_ui.cpp
    std::unique_ptr<AdjustCommands> m_adjust;       // timecode/adjust_ui.cpp
    std::unique_ptr<CellHandlers> m_cells;          // table/cell_handlers_ui.cpp
    std::unique_ptr<RecoveryKeeper> m_recovery;     // files/recovery_ui.cpp
    std::unique_ptr<RecentFiles> m_recentFiles;     // files/recent_files_ui.cpp
    std::unique_ptr<FileCommands> m_files;          // files/file_commands_ui.cpp
    std::unique_ptr<PrintCommands> m_printing;      // files/print_commands_ui.cpp
    std::unique_ptr<CsvCommands> m_csv;             // files/csv_commands_ui.cpp
};

#endif
