/*
 * Keeps this program's recovery file in step with the document and offers the files that stopped
 * programs left. RecoveryKeeper takes a lock for a fresh recovery name when made. Without the
 * folder or the lock it has no writer, and Follow, WriteNow, Closing and Flush do nothing. Follow
 * reads the document's modified flag: a modified document feeds the schedule and starts a timer
 * that writes once the schedule is due, and an unmodified one removes the kept file.
 */
#include "files/recovery_ui.h"

#include "files/recovery_writer.h"
#include "files/safe_write.h"
#include "grid/document.h"
#include "grid/grid_table.h"
#include "grid/text_bytes.h"
#include "grid/work_signs_ui.h"

#include <wx/datetime.h>
#include <wx/grid.h>
#include <wx/log.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>

#include <unistd.h>

namespace
{
// How often the timer asks the schedule whether a write is due, so a write can come up to this
// late.
constexpr int kTickMs = 250;

// A steady clock, so that setting the wall clock does not move the schedule's times.
std::int64_t SteadyMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Eight letters or digits. The constructor's retry loop keeps the pid fixed and varies only this
// token.
std::string RandomToken()
{
    std::random_device device;
    std::mt19937 random(device());
    const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string token;
    for (int i = 0; i < 8; ++i)
        token += letters[random() % (sizeof letters - 1)];
    return token;
}

std::string LockPathFor(const std::string& folder, const std::string& recoveryName)
{
    return folder + "/" + LockFileName(recoveryName);
}

wxString LocalTime(std::int64_t seconds)
{
    return wxDateTime(static_cast<time_t>(seconds)).Format("%Y-%m-%d %H:%M:%S");
}
} // namespace

std::string RecoveryQuestion(const RecoveryRecord& record, const FileIdentity& onDiskNow)
{
    const bool untitled = record.originalPath == RecoveryUntitled;
    const wxString path = BytesToText(record.originalPath);
    wxString text = untitled ? wxString("Changes to an untitled table were not saved when Tavrel "
                                        "last stopped.")
                             : wxString::Format("Changes to %s were not saved when Tavrel last "
                                                "stopped.",
                                                path);
    text += wxString::Format("\nThey were kept at %s.\n\n", LocalTime(record.writtenAt));
    // Compares whole seconds, so a change within the second of the write is not called newer. An
    // untitled table has no file to compare.
    if (!untitled && onDiskNow.exists && onDiskNow.modifiedSeconds > record.writtenAt)
        text += wxString::Format("The table file on disk is newer than these changes: it was "
                                 "changed at %s. Saving the recovered table would replace it.\n\n",
                                 LocalTime(onDiskNow.modifiedSeconds));
    text += untitled ? wxString("Recover opens them as a modified table, Untitled.")
                     : wxString::Format("Recover opens them as a modified table; saving then "
                                        "writes %s.",
                                        path);
    text += "\nDiscard deletes them. Keep for Later asks again at the next start.";
    return text.utf8_string();
}

RecoveryKeeper::RecoveryKeeper(Document& document, wxGrid* grid)
    : m_document(document), m_grid(grid),
      m_folder(RecoveryFolder(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"))), m_timer(this)
{
    Bind(wxEVT_TIMER, &RecoveryKeeper::OnTimer, this);
    std::string reason;
    if (!MakePrivateFolder(m_folder, reason))
    {
        // The table can still be edited and saved; only the safety net is missing, which the
        // terminal and the session log are told.
        std::fprintf(stderr, "tavrel: no recovery files: %s\n", reason.c_str());
        return;
    }
    // The lock is held for as long as the program runs, so that no other program offers this
    // one's recovery file as left behind.
    for (int attempt = 0; attempt < 10 && !m_lock.IsHeld(); ++attempt)
    {
        // Each try takes a new token. Take fails when another process holds that lock or the file
        // cannot be opened, and after ten failures there is no writer.
        m_name = RecoveryFileName(static_cast<long>(::getpid()), RandomToken());
        m_lock.Take(LockPathFor(m_folder, m_name));
    }
    if (m_lock.IsHeld())
        m_writer = std::make_unique<RecoveryWriter>(m_folder + "/" + m_name);
}

RecoveryKeeper::~RecoveryKeeper()
{
    m_timer.Stop();
    // Finishes the last write or removal before the lock goes.
    m_writer.reset();
    // The lock file is unlinked while the lock is still held, and only then let go.
    if (m_lock.IsHeld())
    {
        ::unlink(LockPathFor(m_folder, m_name).c_str());
        m_lock.Release();
    }
}

std::string RecoveryKeeper::OwnPath() const { return m_writer ? m_writer->Path() : std::string(); }

void RecoveryKeeper::Follow()
{
    if (!m_writer)
        return;
    if (m_document.IsModified())
    {
        m_schedule.Changed(SteadyMs());
        // The timer is started only when idle, so each change does not restart the ticks.
        if (!m_timer.IsRunning())
            m_timer.Start(kTickMs);
        return;
    }
    // Unmodified, as after a save: nothing is pending, and a file kept earlier is deleted since it
    // holds nothing worth keeping.
    m_schedule.Cancel();
    m_timer.Stop();
    if (m_fileKept)
        Remove();
}

void RecoveryKeeper::OnTimer(wxTimerEvent&)
{
    const std::int64_t now = SteadyMs();
    // With the default timings, changes at 0 and 1000 ms come due at 3000. After a write at 3000,
    // a change at 4000 wants 6000 but waits for the minimum gap, until 8000.
    if (m_schedule.Due(now))
        WriteNow();
    if (!m_schedule.Pending())
        m_timer.Stop();
}

std::string RecoveryKeeper::Snapshot()
{
    RecoveryRecord record;
    record.originalPath =
        m_document.IsUntitled() ? std::string(RecoveryUntitled) : TextToBytes(m_document.Path());
    // Wall-clock seconds, unlike the schedule's steady ones, since this time is shown to the
    // operator later.
    record.writtenAt = static_cast<std::int64_t>(std::time(nullptr));
    // Without an identity provider, the record keeps a default identity whose exists is false.
    if (m_identity)
        record.originalIdentity = m_identity();
    {
        const GridTable table(m_grid);
        record.table = FormatWholeTable(table);
    }
    return FormatRecovery(record);
}

void RecoveryKeeper::WriteNow()
{
    if (!m_writer)
        return;
    // The window waits while a large table is formatted for the file.
    const BusySign busy(TableCells(m_grid));
    m_writer->Store(Snapshot());
    // Marks that a file may be on disk, so Follow knows to remove it once the document is
    // unmodified.
    m_fileKept = true;
    m_schedule.Written(SteadyMs());
}

void RecoveryKeeper::Remove()
{
    m_writer->Remove();
    m_fileKept = false;
}

void RecoveryKeeper::Closing(bool changesDiscarded)
{
    if (!m_writer)
        return;
    m_timer.Stop();
    m_schedule.Cancel();
    // A close that keeps the changes writes them once more, at once. A discard, or an unmodified
    // document, removes the file instead. The writer is flushed either way.
    if (!changesDiscarded && m_document.IsModified())
        WriteNow();
    else
        Remove();
    m_writer->Flush();
}

void RecoveryKeeper::Flush()
{
    if (m_writer)
        m_writer->Flush();
}

std::vector<RecoveryKeeper::Orphan> RecoveryKeeper::FindOrphans() const
{
    std::vector<Orphan> orphans;
    if (m_folder.empty())
        return orphans;
    for (const std::string& name : ListRecoveryFiles(m_folder))
    {
        if (name == m_name)
            continue;
        // The lock sits in a shared pointer that each Orphan copy carries. It is held while the
        // file is offered and let go when the last copy goes.
        auto lock = std::make_shared<RecoveryLock>();
        // A program still running holds its lock: its file is not left behind.
        if (!lock->Take(LockPathFor(m_folder, name)))
            continue;
        Orphan orphan{m_folder + "/" + name, {}, lock};
        std::string bytes, reason;
        if (!ReadRegularFile(orphan.path, bytes, reason) ||
            !ParseRecovery(bytes, orphan.record, reason))
        {
            // Not ours to delete: left where it is, and not offered.
            wxLogDebug("recovery file %s not offered: %s", orphan.path, reason);
            continue;
        }
        orphans.push_back(std::move(orphan));
    }
    // Oldest first; files written in the same second keep their listing order.
    std::stable_sort(orphans.begin(), orphans.end(), [](const Orphan& a, const Orphan& b) {
        return a.record.writtenAt < b.record.writtenAt;
    });
    return orphans;
}

void RecoveryKeeper::DeleteOrphan(const Orphan& orphan)
{
    ::unlink(orphan.path.c_str());
    // The lock name is derived from the file's own name: "/s/tavrel/4321-ab.recovery" gives
    // "/s/tavrel/4321-ab.lock".
    const size_t sep = orphan.path.rfind('/');
    ::unlink(LockPathFor(orphan.path.substr(0, sep), orphan.path.substr(sep + 1)).c_str());
}

bool RecoveryKeeper::OfferOrphans(wxWindow* parent,
                                  const std::function<void(const RecoveryRecord&)>& recover)
{
    for (const Orphan& orphan : FindOrphans())
    {
        const bool untitled = orphan.record.originalPath == RecoveryUntitled;
        const FileIdentity onDisk =
            untitled ? FileIdentity() : IdentityOf(orphan.record.originalPath);
        wxMessageDialog question(parent,
                                 wxString::FromUTF8(RecoveryQuestion(orphan.record, onDisk)),
                                 "Recover Changes", wxYES_NO | wxCANCEL | wxICON_QUESTION);
        question.SetYesNoCancelLabels("&Recover", "&Discard", "&Keep for Later");
        switch (question.ShowModal())
        {
        // Recover ends the loop, so one orphan is recovered per call and the remaining ones are
        // left where they are.
        case wxID_YES:
            recover(orphan.record);
            // The recovered table is in this program's own recovery file before the old one
            // goes, so that there is never a moment without one.
            WriteNow();
            Flush();
            DeleteOrphan(orphan);
            return true;
        case wxID_NO:
            DeleteOrphan(orphan);
            break;
        default:
            break; // kept for the next start
        }
    }
    return false;
}
