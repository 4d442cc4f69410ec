// The "Offset Timecode" dialog: hours, minutes, seconds, frames and a direction.
#ifndef TAVREL_TIMECODE_DIALOG_H
#define TAVREL_TIMECODE_DIALOG_H

#include "timecode/timecode.h"

#include <wx/dialog.h>

// TransferDataFromWindow finds each child control through FindWindow with these ids.
enum
{
    ID_SPIN_HOURS = 0,
    ID_SPIN_MINUTES = 1,
    ID_SPIN_SECONDS = 2,
    ID_SPIN_FRAMES = 3,
    ID_RADIO_INCREMENT = 4,
    ID_RADIO_DECREMENT = 5
};

class TimeCodeDialog : public wxDialog
{
public:
    explicit TimeCodeDialog(wxWindow* parent);
    ~TimeCodeDialog() override = default;

    bool TransferDataFromWindow() override;
    TimeCodeOffset Offset() const;

    // These are public so callers can read them after ShowModal. They hold the last transferred
    // values, or zero with increment until then.
    int32_t m_hours = 0;
    int32_t m_minutes = 0;
    int32_t m_seconds = 0;
    int32_t m_frames = 0;
    bool m_increment = true;

private:
    wxDECLARE_EVENT_TABLE();
};

#endif
