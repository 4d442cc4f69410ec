// Whether the table file on disk is still the one the document was read from or last saved to,
// and what the operator is told and asked when another program changed, replaced or deleted it:
// before Save writes over it, and when the window becomes active again.
#ifndef TAVREL_FILES_CHANGED_ON_DISK_UI_H
#define TAVREL_FILES_CHANGED_ON_DISK_UI_H

#include "files/file_identity.h"

#include <wx/event.h>
#include <wx/string.h>

#include <functional>
#include <utility>

class Document;
class WindowServices;
class wxGrid;

class ChangedOnDisk : public wxEvtHandler
{
public:
    // reload reads the document's own file again as Open reads a file, and says whether it could.
    ChangedOnDisk(Document& document, wxGrid* grid, WindowServices& window,
                  std::function<bool()> reload)
        : m_document(document), m_grid(grid), m_window(window), m_reload(std::move(reload))
    {
    }

    // What the path names now. Taken before a file is read, so that a change made while it is
    // being read counts as a change rather than going unseen.
    static FileIdentity Look(const wxString& path);

    // The document was read from the path, which was as seen just before.
    void RememberRead(const wxString& path, const FileIdentity& seen);
    // The document's table was just written to the path.
    void RememberSaved(const wxString& path);
    // Nothing on disk is the document's own (an untitled table).
    void Forget();
    // The identity remembered for the document's own file; one that does not exist when
    // nothing is remembered.
    FileIdentity Remembered() const { return m_remembers ? m_identity : FileIdentity(); }

    enum class SaveAnswer
    {
        Write,  // the file is as remembered, or the operator chose Overwrite
        SaveAs, // the operator chose to save the table under another name
        Cancel  // the operator stopped the save
    };
    // Asked before Save writes the document's own file.
    SaveAnswer BeforeSave();

    // The window became active or inactive. The check runs after the event, so that no dialog
    // opens inside the toolkit's activation handling.
    void OnActivate(wxActivateEvent& event);

private:
    enum class Change
    {
        None,
        Changed, // another file, or the same file with another size or time
        Deleted, // nothing there any more
        Created  // a file where there was none
    };

    // How the document's own file differs from what was remembered; None when nothing is
    // remembered for it.
    Change Compare(FileIdentity& now) const;
    // What happened to the file, for the first lines of a message.
    wxString Describe(Change change) const;
    void CheckAfterActivation();
    // The operator is being told about the file in this state: activation says no more about it.
    void Told(const FileIdentity& now);

    Document& m_document;
    wxGrid* m_grid;
    WindowServices& m_window;
    std::function<bool()> m_reload;

    bool m_remembers = false;
    wxString m_path; // the path remembered, as the document holds it
    FileIdentity m_identity;
    bool m_sinceSaved = false; // remembered from a save rather than a read

    bool m_told = false;
    FileIdentity m_toldAbout;

    bool m_active = false;       // the last activation event said active
    bool m_checkPending = false; // a check after activation is queued
    bool m_asking = false;       // one of this object's questions is open
};

#endif
