#include "files/print_commands_ui.h"

#include "grid/cue_grid.h"
#include "grid/document.h"
#include "grid/window_services.h"

#include <wx/msgdlg.h>
#include <wx/print.h>

namespace
{
// The preview window's size: room for a whole upright page at the preview's first zoom.
constexpr int kPreviewWidth = 700;
constexpr int kPreviewHeight = 900;
} // namespace

std::unique_ptr<CueSheetPrintout> PrintCommands::MakePrintout() const
{
    return MakeCueSheetPrintout(m_grid, m_storedArea, m_document.Name());
}

void PrintCommands::OnPrint(wxCommandEvent&)
{
    // What is being typed in a cell is part of the table, as for Save.
    CommitCellEdit(m_grid);
    const std::unique_ptr<CueSheetPrintout> printout = MakePrintout();
    wxPrinter printer(&m_settings);
    if (printer.Print(m_window.MainWindow(), printout.get(), true))
    {
        // The printer, paper and orientation chosen are offered again next time.
        m_settings = printer.GetPrintDialogData();
        return;
    }
    if (wxPrinter::GetLastError() == wxPRINTER_ERROR)
        wxMessageDialog(m_window.MainWindow(), "The cue sheet could not be printed.", "Warning",
                        wxOK | wxICON_WARNING)
            .ShowModal();
}

void PrintCommands::OnPreview(wxCommandEvent&)
{
    CommitCellEdit(m_grid);
    // One printout draws the preview, the other prints from its Print button.
    auto* preview =
        new wxPrintPreview(MakePrintout().release(), MakePrintout().release(), &m_settings);
    if (!preview->IsOk())
    {
        delete preview;
        wxMessageDialog(m_window.MainWindow(), "The print preview could not be made.", "Warning",
                        wxOK | wxICON_WARNING)
            .ShowModal();
        return;
    }
    wxWindow* main = m_window.MainWindow();
    auto* frame = new wxPreviewFrame(preview, main, "Print Preview", wxDefaultPosition,
                                     main->FromDIP(wxSize(kPreviewWidth, kPreviewHeight)));
    // The main window waits while the preview is open, so the table does not change under it.
    frame->Initialize();
    frame->CentreOnParent();
    frame->Show();
}
