// SPDX-License-Identifier: MIT
#include "guide_app.h"

#include "dialog01_doc.h"
#include "dialog01_view.h"
#include "main_frame.h"
#include "resource_ids.h"
#include "tip_of_day_dlg.h"

IMPLEMENT_MESSAGE_MAP(CGuideApp, CWinApp,
    OnCommand<&CGuideApp::OnTipOfDayCommand>(ID_TIP_OF_THE_DAY),
    OnCommand<&CGuideApp::OnAboutCommand>(ID_APP_ABOUT),
    OnCommand<&CGuideApp::OnDisclaimerCommand>(ID_DISCLAIMER),
    OnCommand<&CGuideApp::OnMoreInfoCommand>(ID_MORE_INFO),
    OnCommand<&CGuideApp::OnOtherProgramsCommand>(ID_OTHER_PROGRAMS))

bool CGuideApp::InitInstance()
{
    AddDocTemplate(
        CSingleDocTemplate::Make<CDialog01Doc, CMainFrame, CDialog01View>(IDR_MAINFRAME));

    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (!ProcessShellCommand(cmdInfo))
        return false;

    ShowTipAtLaunch();
    return true;
}

void CGuideApp::ShowTipAtLaunch()
{
    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (!cmdInfo.m_bShowSplash)
        return;
    // Constructed either way: the place in the tips file moves on by one tip.
    CTipOfDayDlg dlg;
    if (dlg.m_bShowAtStartup)
        dlg.DoModal();
}

void CGuideApp::OnTipOfDayCommand()
{
    CTipOfDayDlg dlg;
    dlg.DoModal();
}

void CGuideApp::OnAboutCommand()
{
}

void CGuideApp::OnDisclaimerCommand()
{
}

void CGuideApp::OnMoreInfoCommand()
{
}

void CGuideApp::OnOtherProgramsCommand()
{
}
