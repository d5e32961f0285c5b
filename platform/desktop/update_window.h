// SPDX-License-Identifier: MIT
// Painting a window now, before the event loop runs.
#pragma once

class QWidget;

// Paints what is still to be painted of the widget's window at once, when the window
// system has it on screen. A window not yet there is painted as it comes, from the event
// loop: the window system is never waited for.
void UpdateWindow(QWidget& widget);
