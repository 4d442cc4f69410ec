// The reference program for start-up time and memory: one frame holding a 100 x 100 grid,
// built the plainest way the toolkit offers.
#include <wx/app.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/grid.h>

class MinimalGridApp : public wxApp
{
public:
    bool OnInit() override
    {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Minimal grid");
        auto* grid = new wxGrid(frame, wxID_ANY);
        grid->CreateGrid(100, 100);
        // The size the editor opens at on the same screen: nine tenths of it either way.
        const wxRect screen = wxDisplay(0u).GetClientArea();
        frame->SetSize(screen.width * 9 / 10, screen.height * 9 / 10);
        frame->Centre(wxBOTH);
        frame->Show(true);
        return true;
    }
};

wxIMPLEMENT_APP(MinimalGridApp);
