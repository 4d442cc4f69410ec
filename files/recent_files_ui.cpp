#include "files/recent_files_ui.h"

#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/utils.h>

namespace
{
constexpr int kRecentCount = 9;
}

wxString RecentFiles::ConfigPath()
{
    wxString base;
    // Relative values are to be ignored, as the base directory rules say.
    if (!wxGetEnv("XDG_CONFIG_HOME", &base) || !wxIsAbsolutePath(base))
        base = wxGetHomeDir() + "/.config";
    return base + "/tavrel/recent-files";
}

RecentFiles::RecentFiles(wxMenu* menu) : m_history(kRecentCount)
{
    m_config = std::make_unique<wxFileConfig>(wxString(), wxString(), ConfigPath(), wxString(),
                                              wxCONFIG_USE_LOCAL_FILE);
    m_history.UseMenu(menu);
    m_history.Load(*m_config);
    m_history.AddFilesToMenu();
}

RecentFiles::~RecentFiles() = default;

void RecentFiles::Add(const wxString& path)
{
    m_history.AddFileToHistory(path);
    Keep();
}

void RecentFiles::Remove(const wxString& path)
{
    for (size_t i = 0; i < m_history.GetCount(); ++i)
        if (m_history.GetHistoryFile(i) == path)
        {
            m_history.RemoveFileFromHistory(i);
            break;
        }
    Keep();
}

wxString RecentFiles::PathFor(int id) const
{
    const int index = id - m_history.GetBaseId();
    return index >= 0 && static_cast<size_t>(index) < m_history.GetCount()
               ? m_history.GetHistoryFile(static_cast<size_t>(index))
               : wxString();
}

void RecentFiles::Keep()
{
    // The folder may not be there yet; the list is a convenience, so a failure to keep it
    // costs nothing else.
    wxFileName::Mkdir(wxFileName(ConfigPath()).GetPath(), 0700, wxPATH_MKDIR_FULL);
    m_config->DeleteAll();
    m_history.Save(*m_config);
    m_config->Flush();
}
