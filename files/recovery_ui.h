// Keeps the recovery file of the table on show: written in the background soon after changes,
// removed once nothing unsaved is left, kept when the program ends with changes not saved.
// At start-up, offers the recovery files that programs no longer running left behind.
#ifndef TAVREL_FILES_RECOVERY_UI_H
#define TAVREL_FILES_RECOVERY_UI_H

#include "files/file_identity.h"
#include "files/recovery_file.h"
#include "files/recovery_schedule.h"

#include <wx/event.h>
#include <wx/timer.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Document;
class RecoveryWriter;
class wxGrid;
class wxWindow;

class RecoveryKeeper : public wxEvtHandler
{
public:
    // The folder is $XDG_STATE_HOME/tavrel (or ~/.local/state/tavrel); it is made when missing.
    RecoveryKeeper(Document& document, wxGrid* grid);
    ~RecoveryKeeper() override;

    // The document changed, was saved, renamed, cleared or opened: a modified document is
    // written when the schedule says, an unmodified one needs no recovery file.
    void Follow();
    // Writes the table as it is now (in the background), whatever the schedule says.
    void WriteNow();
    // The window closes: a modified document keeps its recovery file, written once more now;
    // an unmodified one, or one whose changes the operator chose not to save, loses it.
    void Closing(bool changesDiscarded);
    // Waits until the file has been written or removed as last asked.
    void Flush();

    // The identity of the table file as the document last read or wrote it, kept in the
    // recovery file so that a recovered table still knows it.
    void SetIdentitySource(std::function<FileIdentity()> source) { m_identity = std::move(source); }
    void SetTimings(RecoveryTimings timings) { m_schedule.SetTimings(timings); }

    const std::string& Folder() const { return m_folder; }
    // This program's recovery file (native path); empty when recovery is not possible.
    std::string OwnPath() const;

    // A recovery file left by a program no longer running, locked while it is being offered.
    struct Orphan
    {
        std::string path;
        RecoveryRecord record;
        std::shared_ptr<RecoveryLock> lock;
    };
    // Every such file that can be read, oldest first. Files another running program holds are
    // left alone.
    std::vector<Orphan> FindOrphans() const;
    // Asks about each orphan in turn, up to the first one recovered: Recover hands it to
    // recover (then, with the table written to this program's own recovery file, deletes it),
    // Discard deletes it, closing the question keeps it for the next start. Returns whether
    // a table was recovered.
    bool OfferOrphans(wxWindow* parent, const std::function<void(const RecoveryRecord&)>& recover);
    static void DeleteOrphan(const Orphan& orphan);

private:
    void OnTimer(wxTimerEvent& event);
    void Remove();
    std::string Snapshot();

    Document& m_document;
    wxGrid* m_grid;
    std::string m_folder;
    std::string m_name; // this program's recovery file name
    RecoveryLock m_lock;
    std::unique_ptr<RecoveryWriter> m_writer;
    RecoverySchedule m_schedule;
    wxTimer m_timer;
    std::function<FileIdentity()> m_identity;
    bool m_fileKept = false; // the recovery file exists or is about to
};

// The question asked about one orphan, as its message text.
std::string RecoveryQuestion(const RecoveryRecord& record, const FileIdentity& onDiskNow);

#endif
