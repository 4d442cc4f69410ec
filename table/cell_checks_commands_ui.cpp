#include "table/cell_checks_commands_ui.h"

#include "files/stored_area_ui.h"
#include "grid/cue_grid.h"
#include "grid/document.h"
#include "grid/grid_table.h"
#include "grid/text_bytes.h"
#include "table/cell_checks_ui.h"
#include "table/column_kind.h"
#include "table/file_check.h"
#include "table/kind_colours_ui.h"

#include <wx/stattext.h>

CheckCommands::CheckCommands(CueGrid* grid, const Document& document,
                             std::shared_ptr<FileCheckCache> files, StoredAreaCache& storedArea,
                             wxStaticText* status)
    : m_grid(grid), m_document(document), m_files(std::move(files)), m_storedArea(storedArea),
      m_status(status), m_palette(std::make_shared<CellPalette>(ThemePalette()))
{
    m_grid->GetTable()->SetAttrProvider(new CheckedAttrProvider(
        m_grid, m_files, [&document] { return TextToBytes(document.Folder()); },
        [&storedArea](int row, int col) { return storedArea.IsOutside(row, col); }, m_palette));
    ApplyPalette(m_grid, *m_palette);
    // The toolkit tells the top window when the theme changed, and the window its children.
    // The window deletes the grid before the handlers, so the binding never outlives this.
    m_grid->Bind(wxEVT_SYS_COLOUR_CHANGED, [this](wxSysColourChangedEvent& event) {
        FollowTheme();
        event.Skip();
    });
}

void CheckCommands::FollowTheme()
{
    *m_palette = ThemePalette();
    ApplyPalette(m_grid, *m_palette);
    Refresh();
}

void CheckCommands::Refresh()
{
    m_storedArea.Forget();
    Redraw();
}

void CheckCommands::Redraw()
{
    m_grid->ForgetCachedAttr();
    m_grid->Refresh();
}

void CheckCommands::UpdateStatusLine(int row, int col)
{
    wxString line;
    if (IsCellInside(m_grid, row, col))
    {
        FileState file = FileState::Unknown;
        CheckCell(m_grid, *m_files, TextToBytes(m_document.Folder()), row, col, &file);
        // A time cell's line gives the cue list's value of the whole text; any other shows the
        // text only after "File not found: ", on one line, so a long one is read only as far as
        // a path can go.
        const std::string label = LabelKinds(m_grid, col);
        const size_t read =
            IsTimeColumn(label) && !IsFileColumn(label) ? wxString::npos : kPathLimit;
        size_t length = 0;
        line = BytesToText(
            StatusLine(label, TextToBytes(CellBeginning(m_grid, row, col, read, length)), file));
        // A cell the save leaves out says so first: nothing else about it reaches the files.
        const std::string outside = m_storedArea.Explain(row, col);
        if (!outside.empty())
            line = BytesToText(outside) + (line.empty() ? wxString() : "  -  " + line);
    }
    // As text: an & in a path or a cell is no mnemonic.
    const wxString label = wxControl::EscapeMnemonics(line);
    if (m_status->GetLabel() != label)
        m_status->SetLabel(label);
}

void CheckCommands::ShowNote(const wxString& note)
{
    // As text: an & in a searched text is no mnemonic.
    const wxString label = wxControl::EscapeMnemonics(note);
    if (m_status->GetLabel() != label)
        m_status->SetLabel(label);
}

wxString CheckCommands::StatusText() const { return m_status->GetLabelText(); }
