/*
 * Puts up the busy cursor and the progress dialog for long commands. The observers and the dialog
 * timings are function-local statics shared by every sign, and the Set functions replace them for
 * all later signs. The owner calls Carry with the fraction done. Carry creates the dialog only
 * once ProgressDue says it is due, then updates it at most every 50 ms. It returns false once
 * Cancel was pressed.
 */
#include "grid/work_signs_ui.h"

#include <wx/grid.h>
#include <wx/progdlg.h>

namespace
{
std::function<void()>& BusyObserver()
{
    static std::function<void()> observer;
    return observer;
}

std::function<void(ProgressSign&)>& ProgressObserver()
{
    static std::function<void(ProgressSign&)> observer;
    return observer;
}

ProgressTimings& Timings()
{
    static ProgressTimings timings;
    return timings;
}

// The dialog's bar counts in thousandths; it is brought up to date at most this often, since
// each update lets the toolkit draw.
constexpr int kSteps = 1000;
constexpr std::chrono::milliseconds kUpdateEvery(50);
} // namespace

long long TableCells(const wxGrid* grid)
{
    // Widened before multiplying, since 100000 rows by 50000 columns is 5e9, past int.
    return static_cast<long long>(grid->GetNumberRows()) * grid->GetNumberCols();
}

BusySign::BusySign(bool show)
{
    // Small work gets neither a cursor nor an observer call.
    if (!show)
        return;
    m_cursor = std::make_unique<wxBusyCursor>();
    if (BusyObserver())
        BusyObserver()();
}

void BusySign::SetObserver(std::function<void()> observer) { BusyObserver() = std::move(observer); }

ProgressSign::ProgressSign(wxWindow* parent, const wxString& title, const wxString& message,
                           bool large, bool cancellable)
    : m_parent(parent), m_title(title), m_message(message), m_cancellable(cancellable),
      m_busy(large ? kBusyCells : 0)
{
}

ProgressSign::~ProgressSign() = default;

bool ProgressSign::Carry(double done)
{
    if (ProgressObserver())
        ProgressObserver()(*this);
    const Clock::time_point now = Clock::now();
    if (!m_dialog)
    {
        const double elapsed = std::chrono::duration<double>(now - m_start).count();
        // Until the dialog is due nothing is drawn, and only an earlier cancellation is reported.
        if (!ProgressDue(elapsed, done, Timings()))
            return !m_cancelled;
        int style = wxPD_APP_MODAL | wxPD_AUTO_HIDE | wxPD_ELAPSED_TIME | wxPD_REMAINING_TIME;
        if (m_cancellable)
            style |= wxPD_CAN_ABORT;
        // A sign made for small work had no cursor, so one comes up with the dialog.
        if (!m_busy.Shown())
            m_busyWithDialog.emplace(kBusyCells);
        m_dialog =
            std::make_unique<wxGenericProgressDialog>(m_title, m_message, kSteps, m_parent, style);
        // Resetting to the clock's epoch makes the check below pass, so a new dialog gets its
        // value at once.
        m_lastUpdate = Clock::time_point();
    }
    if (now - m_lastUpdate >= kUpdateEvery || m_cancelled)
    {
        m_lastUpdate = now;
        // Thousandths of done, clamped to 0..999: 0.4567 gives 456, and 1.0 gives 999. The dialog
        // never reaches its maximum, where wxPD_AUTO_HIDE would hide it.
        const int value = std::min(kSteps - 1, std::max(0, static_cast<int>(done * kSteps)));
        if (!m_dialog->Update(value))
            m_cancelled = true;
    }
    // The observer may have pressed Cancel since the last update.
    if (!m_cancelled && m_dialog->WasCancelled())
        m_cancelled = true;
    return !m_cancelled;
}

void ProgressSign::SetTimings(const ProgressTimings& timings) { Timings() = timings; }

void ProgressSign::SetObserver(std::function<void(ProgressSign& sign)> observer)
{
    ProgressObserver() = std::move(observer);
}
