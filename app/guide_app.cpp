// SPDX-License-Identifier: MIT
#include "guide_app.h"

#include "dialog01_doc.h"
#include "dialog01_view.h"
#include "main_frame.h"
#include "resource_ids.h"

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

bool CGuideApp::PreTranslateMessage(MSG& msg)
{
    return CWinApp::PreTranslateMessage(msg);
}

void CGuideApp::ShowTipAtLaunch()
{
}

void CGuideApp::OnTipOfDayCommand()
{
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
