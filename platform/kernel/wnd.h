// SPDX-License-Identifier: MIT
// What the program's own windows share beyond their toolkit widget: command routing and
// a look at every key and mouse press aimed inside them before it is delivered.
#pragma once

#include "platform/commands/cmd_target.h"
#include "platform/kernel/win_thread.h"

#include <QPoint>

class QWidget;

class CWnd : public CCmdTarget
{
public:
    // The widget this window is; every CWnd is also a QWidget.
    virtual QWidget* GetWidget() = 0;

    // True consumes the message; the application walks from the target up to the main
    // window, stopping at any other top-level window.
    virtual bool PreTranslateMessage(MSG& msg);

    // The help context this window names for a help request, or 0 to pass the request on
    // to its parent and owner.
    virtual DWORD OnCommandHelp() { return 0; }

    // The top-left corner of the client area on the screen, where the windows that this
    // one owns are measured from; the widget's own corner unless a frame's bars lie above.
    virtual QPoint ClientOriginOnScreen();

    // Sends a command through this window's routing, as a menu choice does; what the
    // command changed is shown by the idle pass that follows.
    void SendCommand(UINT nID);

    // Timer nIDEvent arrives in OnTimer every nElapse ms until KillTimer or the window
    // goes; false when it cannot be started. The window timers (window_timer.h) run them.
    bool SetTimer(UINT nIDEvent, UINT nElapse);
    bool KillTimer(UINT nIDEvent);
    // Called by the timers of this window; the default does nothing.
    virtual void OnTimer(UINT nIDEvent);
};
