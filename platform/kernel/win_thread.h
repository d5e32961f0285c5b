// SPDX-License-Identifier: MIT
// The program's message loop as its windows see it: the main window, the request for an
// idle pass, the message that the pre-filter hands on, the help context of the box on the
// screen, and help itself. The application object is the one CWinThread; it stands above
// the windows, which reach it here without knowing it.
#pragma once

#include "platform/commands/cmd_target.h"

#include <QPointer>

class QEvent;
class QObject;
class QWidget;

// A message taken from the queue: the event and the object it is aimed at.
struct MSG
{
    QObject* pTarget;
    QEvent* pEvent;
};

class CWinThread : public CCmdTarget
{
public:
    CWinThread();
    ~CWinThread() override;
    CWinThread(const CWinThread&) = delete;
    CWinThread& operator=(const CWinThread&) = delete;

    // Something that the update handlers show may have changed: the idle pass runs when
    // the event loop next waits. Input, timers, commands and windows shown or hidden
    // ask for it by themselves.
    void RequestIdleUpdate() { m_bIdlePending = true; }

    // Opens the help file at a context (HELP_CONTEXT) under the wait cursor, after
    // closing open menus; reports an engine that fails with "Failed to launch help.".
    virtual void WinHelp(DWORD dwData, UINT nCmd = HELP_CONTEXT) = 0;

    // Set when the document template shows the frame, which is always a CFrameWnd; null
    // from the moment that frame's window is destroyed, and once the object has gone
    // whichever way it went.
    QPointer<QWidget> m_pMainWnd;
    // The help context of the message box on screen, while one shown by string is up.
    DWORD m_dwPromptContext = 0;

protected:
    bool m_bIdlePending = true;     // the first wait runs a pass
};

// The running application's thread, or null before it exists.
CWinThread* AfxGetThread();
// The main frame as a widget, or null before it exists.
QWidget* AfxGetMainWnd();
