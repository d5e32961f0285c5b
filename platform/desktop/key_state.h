// SPDX-License-Identifier: MIT
// The lock keys' state as the window system's keyboard indicators report it: read once,
// then followed through the keyboard extension's indicator-change events, so that nothing
// asks the window system for it again while the program waits.
#pragma once

#include "platform/commands/afx_types.h"

#include <functional>

// Starts following the indicators, once for the program; onChange runs after every change
// that the window system reports. Where the window system gives no indicators the locks
// read as off and onChange never runs.
void WatchKeyLockState(std::function<void()> onChange);

// Whether the lock key of indicator pane nIndicatorID (ID_INDICATOR_CAPS, _NUM, _SCRL) is
// on; false where the window system gives no indicators.
bool IsKeyLockOn(UINT nIndicatorID);
