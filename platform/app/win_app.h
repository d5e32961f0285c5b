// SPDX-License-Identifier: MIT
// The application object: start-up, the message pre-filter, idle processing, settings.
#pragma once

#include "platform/commands/cmd_target.h"
#include "platform/startup/command_line.h"

#include <QPointer>

#include <memory>
#include <string>
#include <vector>

class QApplication;
class QEvent;
class QObject;
class QWidget;
class CFrameWnd;
class CProfileFile;
class CSingleDocTemplate;

// A message taken from the queue: the event and the object it is aimed at.
struct MSG
{
    QObject* pTarget;
    QEvent* pEvent;
};

class CWinApp : public CCmdTarget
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
    // Runs the update handlers of what the main window shows; called when the event loop
    // is about to wait and something may have changed since the last pass.
    virtual void OnIdle();
    // Something that the update handlers show may have changed: the idle pass runs when
    // the event loop next waits. Input, timers, commands and windows shown or hidden
    // ask for it by themselves.
    void RequestIdleUpdate() { m_bIdlePending = true; }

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
    virtual void WinHelp(DWORD dwData, UINT nCmd = HELP_CONTEXT);
    // Says "Failed to launch help.".
    void OnHelpFailed();

    // Set when the document template shows the frame; null from the moment that frame's
    // window is destroyed, and once the object has gone whichever way it went.
    QPointer<CFrameWnd> m_pMainWnd;
    std::vector<std::string> m_arguments;      // after the program name
    std::string m_strExeName;                  // without folder and extension
    std::string m_strHelpFilePath;             // the program's path with ".HLP"
    bool m_bSessionEnded = false;              // a termination signal or the session's end
    // The help context of the message box on screen, while one shown by string is up.
    DWORD m_dwPromptContext = 0;

    DECLARE_MESSAGE_MAP()

protected:
    void OnAppExit();

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
    bool m_bIdlePending = true;     // the first wait runs a pass
};

CWinApp* AfxGetApp();
// The main frame as a widget, or null before it exists.
QWidget* AfxGetMainWnd();

// The entry point: makes the toolkit's application for the one CWinApp object, runs
// InitInstance and the event loop, and gives the exit status.
int AfxWinMain(int argc, char** argv);
