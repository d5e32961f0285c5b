// SPDX-License-Identifier: MIT
// The application: start-up order and the application's commands.
#pragma once

#include "platform/app/win_app.h"

class CGuideApp : public CWinApp
{
public:
    // Hands the program's resources to the platform: from here on its windows read them.
    CGuideApp();

    bool InitInstance() override;
    // The splash sees every press first.
    bool PreTranslateMessage(MSG& msg) override;

    // Offers the Tip of the Day at start-up, unless the command line or the user's
    // setting says otherwise.
    void ShowTipAtLaunch(const CCommandLineInfo& cmdInfo);

    void OnTipOfDayCommand();
    void OnAboutCommand();
    void OnDisclaimerCommand();
    void OnMoreInfoCommand();
    void OnOtherProgramsCommand();

    DECLARE_MESSAGE_MAP()
};
