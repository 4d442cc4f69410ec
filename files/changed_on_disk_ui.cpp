#include "files/changed_on_disk_ui.h"

#include "grid/cue_grid.h"
#include "grid/document.h"
#include "grid/text_bytes.h"
#include "grid/window_services.h"

#include <wx/msgdlg.h>

namespace
{
// Set while a question is open, so that a check queued meanwhile does not ask on top of it.
class Asking
{
public:
    explicit Asking(bool& flag) : m_flag(flag) { m_flag = true; }
    ~Asking() { m_flag = false; }
    Asking(const Asking&) = delete;
    Asking& operator=(const Asking&) = delete;

private:
    bool& m_flag;
};
} // namespace

FileIdentity ChangedOnDisk::Look(const wxString& path) { return IdentityOf(TextToBytes(path)); }

void ChangedOnDisk::RememberRead(const wxString& path, const FileIdentity& seen)
{
    m_remembers = true;
    m_path = path;
    m_identity = seen;
    m_sinceSaved = false;
    m_told = false;
}

void ChangedOnDisk::RememberSaved(const wxString& path)
{
    m_remembers = true;
    m_path = path;
    m_identity = Look(path);
    m_sinceSaved = true;
    m_told = false;
}

void ChangedOnDisk::Forget()
{
    m_remembers = false;
    m_told = false;
}

ChangedOnDisk::Change ChangedOnDisk::Compare(FileIdentity& now) const
{
    // What is remembered is about one path: for a document under another name nothing is known.
    if (!m_remembers || m_document.IsUntitled() || m_document.Path() != m_path)
        return Change::None;
    now = Look(m_path);
    if (now == m_identity)
        return Change::None;
    if (!now.exists)
        return Change::Deleted;
    return m_identity.exists ? Change::Changed : Change::Created;
}

wxString ChangedOnDisk::Describe(Change change) const
{
    const char* const since = m_sinceSaved ? "last saved" : "opened";
    switch (change)
    {
    case Change::Deleted:
        return wxString::Format(
            "The table file has been deleted by another program since it was %s:\n%s", since,
            m_path);
    case Change::Created:
        return wxString::Format("Another program has created the table file since the table "
                                "was %s:\n%s",
                                since, m_path);
    default:
        return wxString::Format(
            "The table file has been changed by another program since it was %s:\n%s", since,
            m_path);
    }
}

void ChangedOnDisk::Told(const FileIdentity& now)
{
    m_told = true;
    m_toldAbout = now;
}

ChangedOnDisk::SaveAnswer ChangedOnDisk::BeforeSave()
{
    FileIdentity now;
    const Change change = Compare(now);
    if (change == Change::None)
        return SaveAnswer::Write;
    Told(now);
    const wxString choices =
        change == Change::Deleted
            ? "Overwrite writes the table there again; Save As... saves it under another name; "
              "Cancel saves nothing."
            : "Overwrite replaces that file with the table on show; Save As... saves the table "
              "under another name; Cancel saves nothing.";
    Asking asking(m_asking);
    wxMessageDialog prompt(m_window.MainWindow(), Describe(change) + "\n\n" + choices, "Warning",
                           wxYES_NO | wxCANCEL | wxCANCEL_DEFAULT | wxICON_WARNING);
    prompt.SetYesNoCancelLabels("Overwrite", "Save As...", "Cancel");
    switch (prompt.ShowModal())
    {
    case wxID_YES:
        return SaveAnswer::Write;
    case wxID_NO:
        return SaveAnswer::SaveAs;
    default:
        // Cancel, Escape or the close box: nothing is written, the table stays modified.
        return SaveAnswer::Cancel;
    }
}

void ChangedOnDisk::OnActivate(wxActivateEvent& event)
{
    event.Skip();
    m_active = event.GetActive();
    if (m_active && !m_checkPending)
    {
        m_checkPending = true;
        CallAfter(&ChangedOnDisk::CheckAfterActivation);
    }
}

void ChangedOnDisk::CheckAfterActivation()
{
    m_checkPending = false;
    // The window lost the focus again before the check ran (a dialog of another command took
    // it) or a question of ours is open: the next activation checks.
    if (!m_active || m_asking)
        return;
    FileIdentity now;
    const Change change = Compare(now);
    // Asked once for each state of the file: after an answer, the file must change again.
    if (change == Change::None || (m_told && now == m_toldAbout))
        return;
    Told(now);
    Asking asking(m_asking);
    wxWindow* window = m_window.MainWindow();
    if (change == Change::Deleted)
    {
        wxMessageDialog(window,
                        Describe(change) +
                            "\n\nThe table on show stays as it is; there is nothing to reload. "
                            "Saving it will ask whether to write the file again.",
                        "Warning", wxOK | wxICON_WARNING)
            .ShowModal();
        return;
    }
    // Text typed in a cell counts as a change, as it does for New and Open.
    CommitCellEdit(m_grid);
    if (m_document.IsModified())
    {
        wxMessageDialog(window,
                        Describe(change) +
                            "\n\nThe table on show has changes that are not saved, and stays as "
                            "it is. Saving it will ask whether to overwrite the file.",
                        "Warning", wxOK | wxICON_WARNING)
            .ShowModal();
        return;
    }
    wxMessageDialog prompt(window,
                           Describe(change) +
                               "\n\nThe table on show has no unsaved changes. Reload it from the "
                               "file? Keep leaves it as it is, and saving it will ask whether to "
                               "overwrite the file.",
                           "Warning", wxYES_NO | wxICON_QUESTION);
    prompt.SetYesNoLabels("Reload", "Keep");
    if (prompt.ShowModal() == wxID_YES)
        m_reload();
}
