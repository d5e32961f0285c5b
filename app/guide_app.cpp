// SPDX-License-Identifier: MIT
#include "app/guide_app.h"

#include "frame/dialog01_doc.h"
#include "frame/dialog01_view.h"
#include "frame/main_frame.h"
#include "info/about_box.h"
#include "info/other_programs_dlg.h"
#include "info/splash_screen_wnd.h"
#include "platform/dialogs/message_box.h"
#include "platform/kernel/display_text.h"
#include "res/info_texts.h"
#include "res/program_resources.h"
#include "res/res_images.h"
#include "res/resource_ids.h"
#include "tips/tip_of_day_dlg.h"
#include "tips/tips_file.h"

#include <QApplication>

#include <string>
#include <utility>

namespace {

// A plain box with one OK button and no icon, owned by the window that has the keyboard
// focus: the focused control, or the active window itself when none of its controls has
// it (none when no window of the program has it).
void ShowInformation(const char* pszCaption, const char* pszText)
{
    QWidget* pOwner = QApplication::focusWidget();
    if (!pOwner)
        pOwner = QApplication::activeWindow();
    AfxShowMessageBox({pOwner, AnsiToQString(pszText), AnsiToQString(pszCaption), MB_OK});
}

} // namespace

IMPLEMENT_MESSAGE_MAP(CGuideApp, CWinApp,
    OnCommand<&CGuideApp::OnTipOfDayCommand>(ID_TIP_OF_THE_DAY),
    OnCommand<&CGuideApp::OnAboutCommand>(ID_APP_ABOUT),
    OnCommand<&CGuideApp::OnDisclaimerCommand>(ID_DISCLAIMER),
    OnCommand<&CGuideApp::OnMoreInfoCommand>(ID_MORE_INFO),
    OnCommand<&CGuideApp::OnOtherProgramsCommand>(ID_OTHER_PROGRAMS))

CGuideApp::CGuideApp()
{
    UseProgramResources();
}

bool CGuideApp::InitInstance()
{
    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    CSplashScreenWnd::SetSplashAllowed(cmdInfo.m_bShowSplash);

    // The program's icon on every window it opens.
    QApplication::setWindowIcon(LoadResIcon(IDR_MAINFRAME));
    // Before any window: desktops match windows to the installed desktop entry by this id.
    QApplication::setDesktopFileName(QStringLiteral(FABLOR_APP_ID));
    AddDocTemplate(
        CSingleDocTemplate::Make<CDialog01Doc, CMainFrame, CDialog01View>(IDR_MAINFRAME));

    if (!ProcessShellCommand(cmdInfo))
        return false;

    ShowTipAtLaunch(cmdInfo);
    return true;
}

bool CGuideApp::PreTranslateMessage(MSG& msg)
{
    if (CSplashScreenWnd::FilterAppMessage(msg))
        return true;
    return CWinApp::PreTranslateMessage(msg);
}

void CGuideApp::ShowTipAtLaunch(const CCommandLineInfo& cmdInfo)
{
    if (!cmdInfo.m_bShowSplash)
        return;
    // The choice comes first, so that a tip nobody sees builds no dialog; its place in
    // the tips file moves on by one tip all the same, as the dialog's would.
    CTipsFile tipsFile(Profile(), &CTipOfDayDlg::ShowTipsMessage);
    if (!tipsFile.LoadShowAtStartup()) {
        std::string strTipText;
        tipsFile.OpenTipsFile(strTipText);
        tipsFile.CloseTipsFile();
        return;
    }
    // The dialog goes on with the settings just read: one read for the whole cycle.
    CTipOfDayDlg dlg(std::move(tipsFile));
    dlg.DoModal();
}

void CGuideApp::OnTipOfDayCommand()
{
    CTipOfDayDlg dlg;
    dlg.DoModal();
}

// A template that cannot be built shows nothing and reports nothing: the result goes
// unread.
void CGuideApp::OnAboutCommand()
{
    CAboutBox dlg;
    dlg.DoModal();
}

void CGuideApp::OnDisclaimerCommand()
{
    ShowInformation(kDisclaimerCaption, kDisclaimerText);
}

void CGuideApp::OnMoreInfoCommand()
{
    ShowInformation(kMoreInfoCaption, kMoreInfoText);
}

void CGuideApp::OnOtherProgramsCommand()
{
    COtherProgramsDlg dlg;
    dlg.DoModal();
}
