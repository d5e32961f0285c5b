// SPDX-License-Identifier: MIT
#include "platform/kernel/window_timer.h"

#include "platform/kernel/wnd.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

// Runs window timers on one of two clocks from a single shared list, keyed by window and timer
// number. On the system clock an entry has a QTimer that is a child of the widget; on the manual
// clock it has none, only a due time that Advance compares with the clock. Both ways end in the
// window's OnTimer. Entries whose widget has gone are dropped before a lookup or a manual step, so
// their window pointer is not followed there.
struct TimerEntry
{
    QPointer<QWidget> pWidget;     // null once the window has gone
    CWnd* pWnd;
    UINT nIDEvent;
    qint64 nPeriod;
    qint64 nDue;                   // manual clock only
    QPointer<QTimer> pTimer;       // system clock only
};

struct TimerState
{
    std::vector<TimerEntry> timers;
    qint64 nManualNow = 0;
    bool bManual = false;
};

TimerState& State()
{
    static TimerState s_state;
    return s_state;
}

void DropDeadTimers()
{
    auto& timers = State().timers;
    timers.erase(std::remove_if(timers.begin(), timers.end(),
                                [](const TimerEntry& entry) { return !entry.pWidget; }),
                 timers.end());
}

TimerEntry* Find(CWnd& wnd, UINT nIDEvent)
{
    DropDeadTimers();
    for (TimerEntry& entry : State().timers)
        if (entry.pWnd == &wnd && entry.nIDEvent == nIDEvent)
            return &entry;
    return nullptr;
}

} // namespace

bool AfxSetTimer(CWnd& wnd, UINT nIDEvent, UINT nElapse)
{
    QWidget* pWidget = wnd.GetWidget();
    if (!pWidget)
        return false;
    // An earlier timer with this number goes first, so a restart begins a full new period and the
    // list holds one entry for each window and number.
    AfxKillTimer(wnd, nIDEvent);
    TimerState& state = State();
    // A period of 0 becomes 1 ms; otherwise Advance would find the same entry due again without
    // end.
    TimerEntry entry{pWidget, &wnd, nIDEvent, std::max<qint64>(nElapse, 1),
                     state.nManualNow + std::max<qint64>(nElapse, 1), nullptr};
    if (!state.bManual) {
        // A child of the window: it stops when the window goes. Precise: a coarse timer
        // may come up to 5 % early, and a window's timer never comes before its period.
        auto* pTimer = new QTimer(pWidget);
        pTimer->setTimerType(Qt::PreciseTimer);
        QObject::connect(pTimer, &QTimer::timeout, pWidget,
                         [pWnd = &wnd, nIDEvent] { pWnd->OnTimer(nIDEvent); });
        pTimer->start(static_cast<int>(entry.nPeriod));
        entry.pTimer = pTimer;
    }
    state.timers.push_back(entry);
    return true;
}

bool AfxKillTimer(CWnd& wnd, UINT nIDEvent)
{
    TimerEntry* entry = Find(wnd, nIDEvent);
    if (!entry)
        return false;
    // For a manual timer this pointer is null, and the delete does nothing.
    delete entry->pTimer.data();
    auto& timers = State().timers;
    timers.erase(timers.begin() + (entry - timers.data()));
    return true;
}

bool CWnd::SetTimer(UINT nIDEvent, UINT nElapse)
{
    return AfxSetTimer(*this, nIDEvent, nElapse);
}

bool CWnd::KillTimer(UINT nIDEvent)
{
    return AfxKillTimer(*this, nIDEvent);
}

CManualTimerClock::CManualTimerClock()
{
    State().bManual = true;
}

CManualTimerClock::~CManualTimerClock()
{
    TimerState& state = State();
    state.bManual = false;
    // Timers started on this clock end with it, since nothing would move them on afterwards.
    state.timers.erase(std::remove_if(state.timers.begin(), state.timers.end(),
                                      [](const TimerEntry& entry) { return !entry.pTimer; }),
                       state.timers.end());
}

void CManualTimerClock::Advance(int nMilliseconds)
{
    TimerState& state = State();
    const qint64 nEnd = state.nManualNow + std::max(nMilliseconds, 0);
    for (;;) {
        // The earliest due timer; OnTimer may start, kill or destroy anything, so each
        // step looks again.
        DropDeadTimers();
        TimerEntry* next = nullptr;
        // The strict comparison lets the entry earlier in the list go first when two fall due
        // together.
        for (TimerEntry& entry : state.timers)
            if (!entry.pTimer && entry.nDue <= nEnd && (!next || entry.nDue < next->nDue))
                next = &entry;
        if (!next)
            break;
        // The clock stands at the due time during OnTimer, so a timer started there counts from
        // that moment and may still fall due within this step.
        state.nManualNow = next->nDue;
        // Everything needed from the entry is changed or copied before OnTimer, which may alter
        // the list and leave the pointer dangling. With a 10 ms period set at 0, Advance(25) fires
        // at 10 and 20 and leaves 30 due.
        next->nDue += next->nPeriod;
        CWnd* pWnd = next->pWnd;
        const UINT nIDEvent = next->nIDEvent;
        pWnd->OnTimer(nIDEvent);
    }
    state.nManualNow = nEnd;
}

int CManualTimerClock::RunningTimers() const
{
    DropDeadTimers();
    return static_cast<int>(std::count_if(State().timers.begin(), State().timers.end(),
                                          [](const TimerEntry& entry) { return !entry.pTimer; }));
}
