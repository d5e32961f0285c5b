// SPDX-License-Identifier: MIT
// The help engine on this system: the toolkit's help browser, out of process, opened on
// the program's help collection with remote control on and fed one command a line. One
// browser serves every request while it runs. It is started, watched and closed from the
// event loop: nothing here waits for it.
#pragma once

#include "platform/help/help_engine.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>
#include <optional>

class QProcess;
class CCommandPipe;
class CNarrowHelpPanes;
class CProgramWindow;

class CAssistantEngine final : public CHelpEngine
{
public:
    // strProgram: the browser to start; by default the one installed with the toolkit.
    explicit CAssistantEngine(QString strProgram = InstalledProgram());
    ~CAssistantEngine() override;

    bool WinHelp(const std::string& strHelpFile, UINT uCommand, DWORD dwData) override;
    // Loads the driver that the help file is read with, on a thread of its own.
    void Prepare() override;

    // The browser's process id while it runs, else 0.
    qint64 ProcessId() const;

    static QString InstalledProgram();

private:
    enum class EState {
        Idle,
        Starting,   // until its window shows
        Shown,
        Closing     // asked to close, or on its way out
    };
    struct Request
    {
        std::string strHelpFile;
        DWORD dwContext;
    };

    bool Start(const Request& request);
    void OnWindowChange();
    void OnDrained();
    void OnShown();
    void OnFinished();
    void Fail();
    void Close(bool bAsk);

    QString m_strProgram;
    EState m_eState = EState::Idle;
    std::string m_strHelpFile;      // the bytes of the file the browser shows
    DWORD m_dwSent = 0;             // the topic the browser was sent
    DWORD m_dwWanted = 0;           // the topic asked for last
    std::optional<Request> m_next;  // to start once the browser has gone
    std::unique_ptr<QProcess> m_pProcess;
    std::unique_ptr<CCommandPipe> m_pInput;
    std::unique_ptr<CNarrowHelpPanes> m_pPanes;  // the first window's, read as it starts
    std::unique_ptr<CProgramWindow> m_pWindow;
    QTimer m_windowDeadline;
    QTimer m_closeDeadline;
    QObject m_events;               // ends the process's calls with the engine
};

// Whether the file is a help collection that the browser can open: a readable regular
// file whose every registered documentation file is there too.
bool IsHelpCollection(const QString& path);
