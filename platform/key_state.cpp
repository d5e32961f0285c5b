// SPDX-License-Identifier: MIT
#include "key_state.h"

#include <QGuiApplication>

#include <X11/XKBlib.h>

namespace {

// Caches the lock indicators: a refresh reads them from the X server, and queries only test the
// cached bits. The display and the indicator positions are looked up at the first refresh and
// kept. Before that, or without X11, every lock reads as off.
struct LockIndicators
{
    bool bResolved = false;
    Display* pDisplay = nullptr;
    int nIndex[3] = {-1, -1, -1};  // indicator bits of Caps, Num and Scroll Lock
    unsigned nState = 0;
};

LockIndicators& Indicators()
{
    static LockIndicators s_indicators;
    return s_indicators;
}

void Resolve(LockIndicators& indicators)
{
    // Set before the lookup can give up, so a system without X11 is tried only once.
    indicators.bResolved = true;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                        : nullptr;
    if (!x11 || !x11->display())
        return;
    indicators.pDisplay = x11->display();
    const char* names[3] = {"Caps Lock", "Num Lock", "Scroll Lock"};
    for (int i = 0; i < 3; ++i) {
        // True looks for an existing atom without creating one; an unknown name gives None and
        // leaves that lock at -1.
        const Atom atom = XInternAtom(indicators.pDisplay, names[i], True);
        int index = -1;
        if (atom != None
            && XkbGetNamedIndicator(indicators.pDisplay, atom, &index, nullptr, nullptr,
                                    nullptr))
            indicators.nIndex[i] = index;
    }
}

} // namespace

void RefreshKeyLockState()
{
    LockIndicators& indicators = Indicators();
    if (!indicators.bResolved)
        Resolve(indicators);
    if (indicators.pDisplay)
        XkbGetIndicatorState(indicators.pDisplay, XkbUseCoreKbd, &indicators.nState);
}

bool IsKeyLockOn(UINT nIndicatorID)
{
    const LockIndicators& indicators = Indicators();
    if (nIndicatorID < ID_INDICATOR_CAPS || nIndicatorID > ID_INDICATOR_SCRL)
        return false;
    // Relies on the three IDs being consecutive, in the order of the names in Resolve.
    const int index = indicators.nIndex[nIndicatorID - ID_INDICATOR_CAPS];
    return index >= 0 && (indicators.nState & (1u << index)) != 0;
}
