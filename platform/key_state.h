// SPDX-License-Identifier: MIT
// The lock keys' state as the window system's keyboard indicators report it.
#pragma once

#include "afx_types.h"

// Reads the indicators once; cheap enough for every idle pass.
void RefreshKeyLockState();

// Whether the lock key of indicator pane nIndicatorID (ID_INDICATOR_CAPS, _NUM, _SCRL) is
// on; false where the window system gives no indicators.
bool IsKeyLockOn(UINT nIndicatorID);
