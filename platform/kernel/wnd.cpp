// SPDX-License-Identifier: MIT
#include "platform/kernel/wnd.h"

#include <QWidget>

// Gives windows their defaults, and routes a command before asking for the idle pass that shows
// what it changed.
bool CWnd::PreTranslateMessage(MSG&)
{
    return false;
}

QPoint CWnd::ClientOriginOnScreen()
{
    return GetWidget()->mapToGlobal(QPoint(0, 0));
}

void CWnd::SendCommand(UINT nID)
{
    OnCmdMsg(nID);
    if (CWinThread* thread = AfxGetThread())
        thread->RequestIdleUpdate();
}

void CWnd::OnTimer(UINT)
{
}
