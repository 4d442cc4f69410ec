// The reference program for start-up time and memory: one frame holding a grid, built the
// plainest way the toolkit offers. Without an argument the grid is 100 x 100 and empty; with
// one, it is the table in that file of tab-separated lines (the column labels, the column
// widths, then one line per row, as make_table writes it), read the simplest way and put into
// the grid before the window shows, with the file's name in the title.
#include <wx/app.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/grid.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> SplitTabs(const std::string& line)
{
    std::vector<std::string> fields;
    size_t from = 0;
    for (;;)
    {
        const size_t tab = line.find('\t', from);
        fields.push_back(line.substr(from, tab == std::string::npos ? tab : tab - from));
        if (tab == std::string::npos)
            return fields;
        from = tab + 1;
    }
}

// The whole file, or false when it cannot be read.
bool FillFromFile(wxGrid* grid, const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string labels, widths;
    if (!std::getline(in, labels) || !std::getline(in, widths))
        return false;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(std::move(line));
    const std::vector<std::string> labelTexts = SplitTabs(labels);
    const std::vector<std::string> widthTexts = SplitTabs(widths);
    const int cols = static_cast<int>(labelTexts.size());
    grid->CreateGrid(static_cast<int>(lines.size()), cols);
    wxGridUpdateLocker batch(grid);
    for (int c = 0; c < cols; ++c)
    {
        grid->SetColLabelValue(c, wxString::FromUTF8(labelTexts[c]));
        if (c < static_cast<int>(widthTexts.size()))
            grid->SetColSize(c, std::atoi(widthTexts[c].c_str()));
    }
    for (size_t r = 0; r < lines.size(); ++r)
    {
        const std::vector<std::string> cells = SplitTabs(lines[r]);
        for (int c = 0; c < cols && c < static_cast<int>(cells.size()); ++c)
            grid->SetCellValue(static_cast<int>(r), c, wxString::FromUTF8(cells[c]));
    }
    return true;
}
} // namespace

class MinimalGridApp : public wxApp
{
public:
    bool OnInit() override
    {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Minimal grid");
        auto* grid = new wxGrid(frame, wxID_ANY);
        if (argc > 1)
        {
            const std::string path = argv[1].utf8_string();
            if (!FillFromFile(grid, path))
                return false;
            frame->SetTitle("Minimal grid [" + wxFileName(argv[1]).GetFullName() + "]");
        }
        else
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
