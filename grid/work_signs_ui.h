// The window's signs of long work: the busy cursor while a command goes over a large part of the
// table, and a progress dialog, with Cancel where stopping leaves the table as it was, when the
// work goes on for seconds. When each appears is table/work_signs.h's.
#ifndef TAVREL_GRID_WORK_SIGNS_UI_H
#define TAVREL_GRID_WORK_SIGNS_UI_H

#include "table/work_signs.h"

#include <wx/string.h>
#include <wx/utils.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class wxGrid;
class wxGenericProgressDialog;
class wxWindow;

// Every cell of the grid's table: what a command over the whole table goes over.
long long TableCells(const wxGrid* grid);

// The busy cursor, for work over this many cells (or, with ForBytes, a file this large); nothing
// for small work.
class BusySign
{
public:
    explicit BusySign(long long cells) : BusySign(ShowsBusyCursor(cells)) {}
    static BusySign ForBytes(long long bytes) { return BusySign(ShowsBusyCursorForBytes(bytes)); }
    BusySign(const BusySign&) = delete;
    BusySign& operator=(const BusySign&) = delete;
    BusySign(BusySign&& other) noexcept = default;

    bool Shown() const { return m_cursor != nullptr; }

    // Called whenever a busy cursor goes up, inside the command that shows it. The GUI tests and
    // the command survey watch the signs through it.
    static void SetObserver(std::function<void()> observer);

private:
    explicit BusySign(bool show);

    std::unique_ptr<wxBusyCursor> m_cursor;
};

// Long work's progress: the busy cursor (when the work is large, or once the dialog is up), and a
// progress dialog once the work has gone on long enough (ProgressTimings). The dialog is modal for
// the whole program, so nothing changes the table while the work is half done; with a Cancel button
// when the work can stop, in which case Carry() returns false once it was pressed.
class ProgressSign : public WorkProgress
{
public:
    ProgressSign(wxWindow* parent, const wxString& title, const wxString& message, bool large,
                 bool cancellable);
    ~ProgressSign() override;

    bool Carry(double done) override;
    bool Cancelled() const { return m_cancelled; }
    // The dialog, once it is shown.
    wxGenericProgressDialog* Dialog() const { return m_dialog.get(); }

    // When the dialog appears, for every sign from now on (tests make it appear at once).
    static void SetTimings(const ProgressTimings& timings);
    // Called at every report of progress, before the dialog (if any) is brought up to date; the
    // GUI tests press its buttons from here.
    static void SetObserver(std::function<void(ProgressSign& sign)> observer);

private:
    using Clock = std::chrono::steady_clock;

    wxWindow* m_parent;
    wxString m_title;
    wxString m_message;
    bool m_cancellable;
    BusySign m_busy;
    Clock::time_point m_start = Clock::now();
    Clock::time_point m_lastUpdate;
    std::unique_ptr<wxGenericProgressDialog> m_dialog;
    // Work over few cells can still be long (texts measured one by one): the busy cursor comes
    // with the dialog.
    std::optional<BusySign> m_busyWithDialog;
    bool m_cancelled = false;
};

#endif
