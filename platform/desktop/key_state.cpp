// SPDX-License-Identifier: MIT
#include "platform/desktop/key_state.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QGuiApplication>

#include <X11/XKBlib.h>
#include <X11/extensions/XKBproto.h>

#include <cstring>

namespace {

// Keeps a local copy of the X keyboard's indicator bits, so that asking for a lock key is a bit
// test and no round trip. WatchKeyLockState looks up which bit belongs to which lock, selects the
// change events, reads the state once and installs the event filter. From then on the filter
// overwrites the state in the shared LockIndicators and runs onChange, and IsKeyLockOn reads it
// from there.
static_assert(sizeof(xkbIndicatorNotify) == 32, "an X event is 32 bytes on the wire");

struct LockIndicators
{
    bool bStarted = false;
    // Stays -1 until the state has been read; while it is negative the filter passes over every
    // event.
    int nEventBase = -1;            // the keyboard extension's first event code
    // An entry stays -1 when the keyboard names no such indicator, and that lock then reads as
    // off.
    int nIndex[3] = {-1, -1, -1};   // indicator bits of Caps, Num and Scroll Lock
    unsigned nState = 0;
    std::function<void()> onChange;
};

LockIndicators& Indicators()
{
    static LockIndicators s_indicators;
    return s_indicators;
}

// The toolkit hands every event of its X connection here before it handles it.
class CIndicatorEventFilter final : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        LockIndicators& indicators = Indicators();
        if (indicators.nEventBase < 0 || eventType != "xcb_generic_event_t")
            return false;
        xkbIndicatorNotify event;
        std::memcpy(&event, message, sizeof event);
        // The top bit only marks an event sent by another client, so it is masked off. All events
        // of the extension share one code; xkbType tells them apart.
        if ((event.type & 0x7F) != indicators.nEventBase
            || event.xkbType != XkbIndicatorStateNotify)
            return false;
        // The event carries the state of all indicators, not just the changed ones, so it replaces
        // the old value whole.
        indicators.nState = event.state;
        if (indicators.onChange)
            indicators.onChange();
        return false;
    }
};

void FindLockIndicators(Display* pDisplay, LockIndicators& indicators)
{
    char names[3][12] = {"Caps Lock", "Num Lock", "Scroll Lock"};
    char* pNames[3] = {names[0], names[1], names[2]};
    Atom atoms[3] = {None, None, None};
    // True creates no atoms: a name the server doesn't know gives None, which the search below
    // must skip, or it would match an indicator without a name.
    XInternAtoms(pDisplay, pNames, 3, True, atoms);
    XkbDescPtr pKeyboard = XkbAllocKeyboard();
    if (!pKeyboard)
        return;
    if (XkbGetNames(pDisplay, XkbIndicatorNamesMask, pKeyboard) == Success && pKeyboard->names) {
        for (int i = 0; i < 3; ++i) {
            for (int bit = 0; atoms[i] != None && bit < XkbNumIndicators; ++bit) {
                if (pKeyboard->names->indicators[bit] == atoms[i]) {
                    indicators.nIndex[i] = bit;
                    break;
                }
            }
        }
    }
    XkbFreeKeyboard(pKeyboard, 0, True);
}

} // namespace

void WatchKeyLockState(std::function<void()> onChange)
{
    LockIndicators& indicators = Indicators();
    if (indicators.bStarted)
        return;
    // Set before the display is checked, so a later call does nothing and its onChange is dropped,
    // even if this one finds no display.
    indicators.bStarted = true;
    indicators.onChange = std::move(onChange);
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                        : nullptr;
    Display* pDisplay = x11 ? x11->display() : nullptr;
    int nOpcode = 0;
    int nEventBase = 0;
    int nErrorBase = 0;
    int nMajor = XkbMajorVersion;
    int nMinor = XkbMinorVersion;
    if (!pDisplay
        || !XkbQueryExtension(pDisplay, &nOpcode, &nEventBase, &nErrorBase, &nMajor, &nMinor))
        return;
    FindLockIndicators(pDisplay, indicators);
    // Changes from here on come as events; the state they change is read once, after the
    // selection, so that no change falls between the two.
    XkbSelectEventDetails(pDisplay, XkbUseCoreKbd, XkbIndicatorStateNotify,
                          XkbAllIndicatorsMask, XkbAllIndicatorsMask);
    XkbGetIndicatorState(pDisplay, XkbUseCoreKbd, &indicators.nState);
    indicators.nEventBase = nEventBase;
    // The application doesn't own the filter; being static, it outlives this call.
    static CIndicatorEventFilter s_filter;
    qGuiApp->installNativeEventFilter(&s_filter);
}

bool IsKeyLockOn(UINT nIndicatorID)
{
    const LockIndicators& indicators = Indicators();
    if (nIndicatorID < ID_INDICATOR_CAPS || nIndicatorID > ID_INDICATOR_SCRL)
        return false;
    // With Num Lock at index 1, a state of 2 (binary 10) gives 2 & (1 << 1) = 2: on.
    const int index = indicators.nIndex[nIndicatorID - ID_INDICATOR_CAPS];
    return index >= 0 && (indicators.nState & (1u << index)) != 0;
}
