// When the recovery file is written: soon after the operator stops for a moment, at the latest
// a fixed time after the first change it does not hold yet, and never more often than every
// few seconds while the operator keeps working. Times are milliseconds on a steady clock.
#ifndef TAVREL_FILES_RECOVERY_SCHEDULE_H
#define TAVREL_FILES_RECOVERY_SCHEDULE_H

#include <algorithm>
#include <cstdint>

struct RecoveryTimings
{
    std::int64_t quietMs = 2000;     // a pause this long writes the changes
    std::int64_t minGapMs = 5000;    // at least this long between two writes
    std::int64_t maxDelayMs = 30000; // no change waits longer than this
};

class RecoverySchedule
{
public:
    explicit RecoverySchedule(RecoveryTimings timings = {}) : m_timings(timings) {}

    void SetTimings(RecoveryTimings timings) { m_timings = timings; }
    const RecoveryTimings& Timings() const { return m_timings; }

    // A change the recovery file does not hold yet.
    void Changed(std::int64_t now)
    {
        if (!m_pending)
            m_firstChange = now;
        m_pending = true;
        m_lastChange = now;
    }
    // The file was written with every change so far, or removed since nothing is left to keep.
    void Written(std::int64_t now)
    {
        m_pending = false;
        m_lastWrite = now;
        m_written = true;
    }
    void Cancel() { m_pending = false; }

    bool Pending() const { return m_pending; }
    // The time the pending changes are to be written.
    std::int64_t DueAt() const
    {
        const std::int64_t wanted =
            std::min(m_lastChange + m_timings.quietMs, m_firstChange + m_timings.maxDelayMs);
        return m_written ? std::max(wanted, m_lastWrite + m_timings.minGapMs) : wanted;
    }
    bool Due(std::int64_t now) const { return m_pending && now >= DueAt(); }

private:
    RecoveryTimings m_timings;
    bool m_pending = false;
    bool m_written = false;
    std::int64_t m_firstChange = 0;
    std::int64_t m_lastChange = 0;
    std::int64_t m_lastWrite = 0;
};

#endif
