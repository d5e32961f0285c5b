// SPDX-License-Identifier: MIT
// What a window manager does for the program's windows, done by the program where none
// runs on its X display: the window that becomes active comes up over the others, and
// Alt+F4 closes the active window. With a manager, and on Wayland, each does nothing.
#pragma once

class QEvent;
class QWidget;

// Call as window becomes the active window (a click in it, or in a window that a modal
// one holds up, gives it the keyboard): it comes up over every other window, the windows
// it owns above it, a modal one above the rest.
void BringUpActiveWindow(QWidget& window);

// Alt+F4 pressed in one of the program's windows closes that window as a manager's close
// does: for the main window, that asks the exit question. True when the key was used.
bool CloseWindowOnCloseKey(const QWidget& target, const QEvent& event);
