// SPDX-License-Identifier: MIT
// An owned window that closes while it is the active window gives the activation back to
// its owner, as the system does for the owner of a dialog or a box. Without a window
// manager nobody else does: the keyboard would go to the root window, to whatever stands
// under the pointer.
#pragma once

class QWidget;

// Call from the window's hide event; once the window is gone the owner is activated, if
// it still shows and no window of the program is active by then.
void ReturnActivationToOwner(const QWidget& window, QWidget* pOwner);
