// Program entry: one application object that opens the main window.
#include "app/TrFrame.h"
#include "app/command_line.h"

#include <wx/app.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::string> g_rawArguments;
}

class TavrelApp : public wxApp
{
public:
    // The toolkit's own option parsing is not run: any first argument, even one that begins
    // with "-", is the table to open.
    bool OnInit() override
    {
        const wxString path =
            argc > 1 ? ArgumentText(wxString(argv[1]), g_rawArguments) : wxString();
        auto* frame = new TavrelFrame(path);
        frame->Show(true);
        // Once the window is on screen: changes a program that stopped without saving left in
        // a recovery file are offered before anything else.
        frame->CallAfter([frame] { frame->OfferRecovery(); });
        return true;
    }
};

wxIMPLEMENT_APP_NO_MAIN(TavrelApp);

int main(int argc, char** argv)
{
    g_rawArguments.assign(argv, argv + argc);
    std::vector<std::string> forToolkit = ArgumentsForToolkit(g_rawArguments);
    std::vector<char*> pointers;
    pointers.reserve(forToolkit.size() + 1);
    for (std::string& argument : forToolkit)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    int count = argc;
    return wxEntry(count, pointers.data());
}
