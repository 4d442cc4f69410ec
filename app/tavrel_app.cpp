// Program entry: one application object that opens the main window.
#include "app/TrFrame.h"

#include <wx/app.h>

class TavrelApp : public wxApp
{
public:
    // The toolkit's own option parsing is not run: any first argument, even one that begins
    // with "-", is the table to open.
    bool OnInit() override
    {
        const wxString path = argc > 1 ? wxString(argv[1]) : wxString();
        auto* frame = new TavrelFrame(path);
        frame->Show(true);
        return true;
    }
};

wxIMPLEMENT_APP(TavrelApp);
