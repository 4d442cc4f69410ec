// The main window: menus, accelerators, the entry line with its ENTER button, the cue grid,
// and the document state (name, directory, modified flag) shown in the title.
#ifndef TAVREL_TRFRAME_H
#define TAVREL_TRFRAME_H

#include "grid/clicked_cell.h"
#include "grid/cue_grid.h"
#include "grid/document.h"
#include "grid/window_services.h"

#include <wx/frame.h>
#include <wx/string.h>

#include <cstdint>
#include <string>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class wxButton;
class wxGrid;
class wxGridEvent;
class wxGridSizeEvent;
class wxGridRangeSelectEvent;
class wxTextCtrl;
class wxAcceleratorEntry;
class wxMenu;
class wxStaticText;
class FileCheckCache;
class StoredAreaCache;
class CheckCommands;
class EntryLine;
class UndoCommands;
class EditCommands;
class LabelHandlers;
class ClipboardCommands;
class AdjustCommands;
class CellHandlers;
class FileCommands;
struct TableChange;
struct TableExtent;

extern const char* const TitlePrefix;  // "Tavrel Ver2.0 [", the version from tavrel_version.h

// The key bindings of the main window, in their table order.
std::vector<wxAcceleratorEntry> MainAccelerators();


class TavrelFrame : public wxFrame, private DocumentView, private WindowServices
{
public:
    explicit TavrelFrame(const wxString& path);
    ~TavrelFrame() override;

    // Document state.
    void ShowTitle();
    void ShowModifiedTitle();
    void MarkModified() { m_document.MarkModified(); }
    void SetDocumentName(const wxString& name) { m_document.SetName(name); }
    bool IsUntitled() const { return m_document.IsUntitled(); }
    void ResetDocument();

    // Table files. Both return whether the table file was read or written. A table file is
    // read whole, with the grid grown to hold every stored row and column, or not at all.
    bool LoadTable(const wxString& path);
    bool SaveTable(const wxString& path);

    // Adds rows and columns (with blank labels) until the grid has at least this many.
    void GrowGrid(int rows, int cols) { ::GrowGrid(m_grid, rows, cols); }

    // Read access for tests and tools.
    wxGrid* Grid() const { return m_grid; }
    wxTextCtrl* Entry() const { return m_entry; }
    const wxString& FileName() const { return m_document.Name(); }
    const wxString& DirName() const { return m_document.Folder(); }
    const wxString& CellFileDir() const;
    bool IsModified() const { return m_document.IsModified(); }
    wxString DocumentPath() const { return m_document.Path(); }
    UndoHistory& History() { return m_document.History(); }
    wxString StatusText() const;

    // What Edit/Paste does with the clipboard's text once it has it: the block goes in at the
    // cursor cell as one undo step.
    void PasteText(const wxString& text);

    // Redraws the cell checks after texts or labels changed, and explains the cursor cell.
    void RefreshChecks() override;
    void UpdateStatusLine(int row, int col) override;

    // Shows a popup menu at a point of the window's client area. Tests replace it, since a
    // real popup menu waits for the mouse.
    using PopupShower = std::function<void(wxMenu& menu, const wxPoint& at)>;
    void SetPopupShower(PopupShower shower) { m_popupShower = std::move(shower); }

private:
    void BuildMenus();
    void BuildControls();
    void LayOut();

    // What shows the document.
    void ShowTitle(bool modified) override;
    void ShowChangedTable() override;

    // What the handlers ask of the window.
    wxWindow* MainWindow() override { return this; }
    void ShowPopupMenu(wxMenu& menu, const wxPoint& screenPoint) override;
    bool IsChecked(int id) override;

    void CreateHandlers();
    void BindHandlers();

    void OnAbout(wxCommandEvent& event);

    CueGrid* m_grid = nullptr;
    wxTextCtrl* m_entry = nullptr;
    wxButton* m_enterButton = nullptr;
    PopupShower m_popupShower;
    Document m_document;
    wxStaticText* m_status = nullptr;
    std::unique_ptr<EntryLine> m_entryLine;
    std::unique_ptr<CheckCommands> m_checks;
    std::unique_ptr<UndoCommands> m_undo;
    std::unique_ptr<EditCommands> m_edit;
    std::unique_ptr<LabelHandlers> m_labels;
    std::unique_ptr<ClipboardCommands> m_clipboard;
    std::unique_ptr<AdjustCommands> m_adjust;
    std::unique_ptr<CellHandlers> m_cells;
    std::unique_ptr<FileCommands> m_files;
    std::unique_ptr<StoredAreaCache> m_storedArea;
    std::shared_ptr<FileCheckCache> m_fileChecks;
};

#endif
