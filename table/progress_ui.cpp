#include "table/progress_ui.h"

#include <wx/progdlg.h>

#include <algorithm>

namespace
{
constexpr int kSteps = 1000;
// The dialog handles its Cancel button and repaints when it is brought up to date, which costs
// milliseconds each time; twice a second is soon enough for either.
constexpr long kUpdateEveryMs = 500;
} // namespace

ProgressWhenSlow::ProgressWhenSlow(wxWindow* parent, const wxString& title, const wxString& message,
                                   double limitSeconds)
    : m_parent(parent), m_title(title), m_message(message), m_limit(limitSeconds)
{
}

ProgressWhenSlow::~ProgressWhenSlow() = default;

bool ProgressWhenSlow::Continue(double done)
{
    const long now = m_clock.Time();
    if (!m_dialog)
    {
        if (!ShouldShowProgress(now / 1000.0, done, m_limit))
            return true;
        // Modal for the application: nothing else changes the table while the work reads it.
        // A gauge and Cancel only: time labels laid out again at every update cost the work
        // more than they tell.
        m_dialog = std::make_unique<wxProgressDialog>(m_title, m_message, kSteps, m_parent,
                                                      wxPD_APP_MODAL | wxPD_CAN_ABORT);
    }
    else if (now - m_lastUpdate < kUpdateEveryMs)
        return true;
    m_lastUpdate = now;
    // Never the last step: the dialog would then wait to be closed.
    const int step = std::clamp(static_cast<int>(done * kSteps), 0, kSteps - 1);
    return m_dialog->Update(step);
}
