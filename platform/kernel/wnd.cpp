// SPDX-License-Identifier: MIT
#include "platform/kernel/wnd.h"

#include "platform/kernel/window_timer.h"

bool CWnd::PreTranslateMessage(MSG&)
{
    return false;
}

void CWnd::SendCommand(UINT nID)
{
    OnCmdMsg(nID);
    if (CWinThread* thread = AfxGetThread())
        thread->RequestIdleUpdate();
}

bool CWnd::SetTimer(UINT nIDEvent, UINT nElapse)
{
    return AfxSetTimer(*this, nIDEvent, nElapse);
}

bool CWnd::KillTimer(UINT nIDEvent)
{
    return AfxKillTimer(*this, nIDEvent);
}

void CWnd::OnTimer(UINT)
{
}
