// File/Open Recent: the tables last opened or saved, newest first, kept in the user's
// configuration ($XDG_CONFIG_HOME/tavrel/recent-files, ~/.config/tavrel/recent-files).
#ifndef TAVREL_FILES_RECENT_FILES_UI_H
#define TAVREL_FILES_RECENT_FILES_UI_H

#include <wx/filehistory.h>
#include <wx/string.h>

#include <memory>

class wxFileConfig;
class wxMenu;

class RecentFiles
{
public:
    // Shows the list in the menu, as read from the configuration.
    explicit RecentFiles(wxMenu* menu);
    ~RecentFiles();
    RecentFiles(const RecentFiles&) = delete;
    RecentFiles& operator=(const RecentFiles&) = delete;

    // Puts the path first, and keeps the list in the configuration at once.
    void Add(const wxString& path);
    void Remove(const wxString& path);
    // The path of a menu item (wxID_FILE1 and on); empty for another id.
    wxString PathFor(int id) const;
    size_t Count() const { return m_history.GetCount(); }

    static wxString ConfigPath();

private:
    void Keep();

    wxFileHistory m_history;
    std::unique_ptr<wxFileConfig> m_config;
};

#endif
