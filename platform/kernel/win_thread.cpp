// SPDX-License-Identifier: MIT
#include "platform/kernel/win_thread.h"

#include <QWidget>

namespace {

// Registers the newest thread object as it is constructed, and on destruction clears the entry
// only if it is still that object.
CWinThread* s_pThread = nullptr;

} // namespace

CWinThread::CWinThread()
{
    s_pThread = this;
}

CWinThread::~CWinThread()
{
    if (s_pThread == this)
        s_pThread = nullptr;
}

CWinThread* AfxGetThread()
{
    return s_pThread;
}

QWidget* AfxGetMainWnd()
{
    return s_pThread ? s_pThread->m_pMainWnd : nullptr;
}
