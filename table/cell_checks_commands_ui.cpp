#include "table/cell_checks_commands_ui.h"

#include "files/stored_area_ui.h"
#include "grid/cue_grid.h"
#include "grid/document.h"
#include "grid/grid_table.h"
#include "grid/text_bytes.h"
#include "table/cell_checks_ui.h"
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
        line = BytesToText(StatusLine(TextToBytes(m_grid->GetColLabelValue(col)),
                                      TextToBytes(m_grid->GetCellValue(row, col)), file));
        // A cell the save leaves out says so first: nothing else about it reaches the files.
        const std::string outside = m_storedArea.Explain(row, col);
        if (!outside.empty())
            line = BytesToText(outside) + (line.empty() ? wxString() : "  -  " + line);
    }
    if (m_status->GetLabel() != line)
        m_status->SetLabel(line);
}

wxString CheckCommands::StatusText() const { return m_status->GetLabel(); }
