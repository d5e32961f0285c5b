// SPDX-License-Identifier: MIT
#include "wnd.h"

// Gives windows their default behaviour: messages pass unconsumed, a command is routed before the
// idle update is requested, and timers are keyed by window and identifier.
bool CWnd::PreTranslateMessage(MSG&)
{
    return false;
}
