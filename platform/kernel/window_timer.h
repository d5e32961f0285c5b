// SPDX-License-Identifier: MIT
// Window timers: a window's timer arrives in its OnTimer every period until the window
// kills it or goes. Tests may run the timers on a clock of their own that moves only
// when told, so no test waits for the real time to pass.
#pragma once

#include "platform/commands/afx_types.h"

class CWnd;

// Starts (or restarts) timer nIDEvent of the window; false when it cannot be started.
bool AfxSetTimer(CWnd& wnd, UINT nIDEvent, UINT nElapse);
// Stops it; false when no such timer runs.
bool AfxKillTimer(CWnd& wnd, UINT nIDEvent);

// While set, every timer started runs on this clock instead of the system's.
class CManualTimerClock
{
public:
    CManualTimerClock();
    ~CManualTimerClock();
    CManualTimerClock(const CManualTimerClock&) = delete;
    CManualTimerClock& operator=(const CManualTimerClock&) = delete;

    // Moves the clock on, delivering every timer that falls due in order; a period that
    // ends more than once in the step arrives each time.
    void Advance(int nMilliseconds);
    // Timers that run on this clock now.
    int RunningTimers() const;
};
