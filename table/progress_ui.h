// A progress dialog for long work that appears only when the work looks to run longer than a
// limit, and through which the operator can cancel it.
#ifndef TAVREL_TABLE_PROGRESS_UI_H
#define TAVREL_TABLE_PROGRESS_UI_H

#include "table/work_progress.h"

#include <wx/stopwatch.h>
#include <wx/string.h>

#include <memory>

class wxProgressDialog;
class wxWindow;

class ProgressWhenSlow : public WorkProgress
{
public:
    ProgressWhenSlow(wxWindow* parent, const wxString& title, const wxString& message,
                     double limitSeconds);
    ~ProgressWhenSlow();
    ProgressWhenSlow(const ProgressWhenSlow&) = delete;
    ProgressWhenSlow& operator=(const ProgressWhenSlow&) = delete;

    bool Continue(double done) override;

    bool WasShown() const { return m_dialog != nullptr; }

private:
    wxWindow* m_parent;
    wxString m_title;
    wxString m_message;
    double m_limit;
    wxStopWatch m_clock;
    long m_lastUpdate = 0; // when the dialog was last brought up to date, in ms
    std::unique_ptr<wxProgressDialog> m_dialog;
};

#endif
