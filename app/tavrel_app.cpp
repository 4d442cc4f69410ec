// Program entry: reads the command line, then starts one application object that opens the
// main window.
#include "app/TrFrame.h"
#include "app/command_line.h"
#include "app/heap_reuse.h"
#include "grid/text_bytes.h"

#include <wx/app.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace
{
// The table named on the command line, as its bytes.
std::optional<std::string> g_tablePath;

// Prints to standard output and gives the exit status: 1 when the text could not be written
// (a closed or full output), so a script does not take a missing text for success.
int PrintAndExit(const std::string& text)
{
    std::fputs(text.c_str(), stdout);
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}
} // namespace

class TavrelApp : public wxApp
{
public:
    // The toolkit's own option parsing (wxApp::OnInit) is not run: main() has read the command
    // line, and the toolkit was given only GTK's options.
    bool OnInit() override
    {
        const wxString path = g_tablePath ? BytesToText(*g_tablePath) : wxString();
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
    // Decided before the toolkit starts: --help and --version work without a display.
    const CommandLine line = ParseCommandLine(std::vector<std::string>(argv, argv + argc));
    switch (line.action)
    {
    case CommandLine::Action::Help:
        return PrintAndExit(HelpText());
    case CommandLine::Action::Version:
        return PrintAndExit(VersionText() + "\n");
    case CommandLine::Action::Misuse:
        std::fprintf(stderr, "tavrel: %s\n%sRun \"tavrel --help\" for the options.\n",
                     line.message.c_str(), UsageText().c_str());
        return 2;
    case CommandLine::Action::Run:
        break;
    }
    if (!line.message.empty())
        std::fprintf(stderr, "tavrel: %s\n", line.message.c_str());
    g_tablePath = line.table;
    KeepFreedMemoryForReuse();

    std::vector<std::string> forToolkit = ArgumentsForToolkit(line.toolkit);
    std::vector<char*> pointers;
    pointers.reserve(forToolkit.size() + 1);
    for (std::string& argument : forToolkit)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    int count = static_cast<int>(forToolkit.size());
    return wxEntry(count, pointers.data());
}
