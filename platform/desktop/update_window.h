// SPDX-License-Identifier: MIT
// Painting a window now, before the event loop runs.
#pragma once

class QWidget;

// Paints what is still to be painted of the widget's window at once. A window just shown is first given the moment the window
// system takes to put it on screen (at most a third of a second); meanwhile only the
// window system's own events and timers are handled, never the user's input or sockets.
void UpdateWindow(QWidget& widget);
