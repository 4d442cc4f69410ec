// Driving the toolkit from a test or a benchmark that runs without a main loop: the window is
// brought to rest by doing what is pending, not by waiting a fixed time.
#ifndef TAVREL_TEST_SUPPORT_SETTLE_H
#define TAVREL_TEST_SUPPORT_SETTLE_H

#include <wx/app.h>

#include <functional>

// The application object of the GUI tests and the GUI benchmark. It tells Pump() when posted
// events and deferred calls are held with SuspendProcessingOfPendingEvents(), as the tests do
// to stand for a loaded machine: held work is not work Pump() can do.
class SupportApp : public wxApp
{
public:
    bool PendingEventsHeld() const { return !m_bDoPendingEventProcessing; }
};

// How long Pump() and WaitFor() go on at most, unless told otherwise.
constexpr int kPumpCapMs = 2000;
constexpr int kWaitCapMs = 5000;

// Does what the toolkit has to do now, in passes: the X events and other sources that are
// ready, posted events and deferred calls (unless held), idle handlers, windows waiting to be
// deleted. It stops when a pass finds nothing to do and a round trip to the X server brings
// nothing new, so whatever the X server does in answer to the program's requests (mapping,
// exposing, focus, input sent with XTest) has arrived and been handled. capMs only bounds it:
// the return value says whether it came to rest. Pump(0) makes exactly one pass.
bool Pump(int capMs = kPumpCapMs);

// Does what the toolkit has to do, pass after pass, for this long whatever comes: for a benchmark
// that lets the window and the X server settle for a fixed time between its timed parts.
void PumpFor(int milliseconds);

// Pumps until done() holds, for what comes from elsewhere: another thread, another process, a
// timer, the next frame of drawing. Between passes it sleeps until the toolkit has an event,
// at most a few milliseconds. Returns done() as it is at the end, after capMs at most.
bool WaitFor(const std::function<bool()>& done, int capMs = kWaitCapMs);

// One round trip to the X server on the toolkit's own connection: when it returns, every event
// the server sent before it is in the toolkit's queue.
void XRoundTrip();

#endif
