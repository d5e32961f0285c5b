// SPDX-License-Identifier: MIT
#include "platform/kernel/wnd.h"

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

void CWnd::OnTimer(UINT)
{
}
