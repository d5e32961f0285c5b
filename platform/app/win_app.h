// SPDX-License-Identifier: MIT
// The application object: start-up, the message pre-filter, idle processing, settings.
#pragma once

#include "platform/app/doc_template.h"
#include "platform/kernel/win_thread.h"
#include "platform/startup/command_line.h"

#include <memory>
#include <string>
#include <vector>

class CFrameWnd;
class CProfileFile;

class CWinApp : public CWinThread
{
public:
    CWinApp();
    ~CWinApp() override;

    virtual bool InitInstance();
    virtual int ExitInstance();
    // Every key press and mouse press of the program passes here before any window
    // sees it; true consumes it.
    virtual bool PreTranslateMessage(MSG& msg);
    // F1 in a menu or a dialog of the program: the main window's help command. What a
    // message box's own loop does for its messages, in place of the pre-filter.
    bool ProcessHelpKey(MSG& msg);
    // Alt+F4 in a window of the program closes it, where no window manager does: the
    // main window's close asks the exit question.
    bool ProcessCloseKey(MSG& msg);
    // Runs the update handlers of what the main window shows; called when the event loop
    // is about to wait and something may have changed since the last pass.
    virtual void OnIdle();

    // Takes the program's identity from its path and arguments and hooks the toolkit's
    // event loop: the pre-filter and the idle pass. AfxWinMain does this; tests too.
    void Attach(const std::string& programPath, std::vector<std::string> arguments);
    // A termination signal or the end of the desktop session destroys the main window
    // without the exit question and ends the program with status 0, also when it comes
    // before the main loop runs.
    void WatchTerminationSignals();
    void EndSession();

    void ParseCommandLine(CCommandLineInfo& rCmdInfo) const;
    void AddDocTemplate(std::unique_ptr<CSingleDocTemplate> pTemplate);
    bool ProcessShellCommand(const CCommandLineInfo& rCmdInfo);

    // The private settings file.
    CProfileFile& Profile();
    // Writes what another copy's lock held up, waiting for it a bounded time.
    void FinishProfile();

    // Opens the help file at a context (HELP_CONTEXT) under the wait cursor, after
    // closing open menus, and returns while the engine starts; an engine that fails, at
    // once or later, is reported with OnHelpFailed.
    void WinHelp(DWORD dwData, UINT nCmd = HELP_CONTEXT) override;
    // Says "Failed to launch help.".
    void OnHelpFailed();

    std::vector<std::string> m_arguments;      // after the program name
    std::string m_strExeName;                  // without folder and extension
    std::string m_strHelpFilePath;             // the program's path with ".HLP"
    bool m_bSessionEnded = false;              // a termination signal or the session's end

    DECLARE_MESSAGE_MAP()

protected:
    void OnAppExit();

private:
    // The main window: the frame that the document template showed.
    CFrameWnd* MainFrame() const;

    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};

CWinApp* AfxGetApp();

// The entry point: makes the toolkit's application for the one CWinApp object, runs
// InitInstance and the event loop, and gives the exit status.
int AfxWinMain(int argc, char** argv);
