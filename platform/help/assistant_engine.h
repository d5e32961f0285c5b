// SPDX-License-Identifier: MIT
// The help engine on this system: the toolkit's help browser, out of process, opened on
// the program's help collection with remote control on and fed one command a line. One
// browser serves every request while it runs.
#pragma once

#include "platform/help/help_engine.h"

#include <QString>
#include <QStringList>

#include <memory>

class QProcess;

class CAssistantEngine final : public CHelpEngine
{
public:
    // strProgram: the browser to start; by default the one installed with the toolkit.
    explicit CAssistantEngine(QString strProgram = InstalledProgram());
    ~CAssistantEngine() override;

    bool WinHelp(const std::string& strHelpFile, UINT uCommand, DWORD dwData) override;

    // The browser's process id while it runs, else 0.
    qint64 ProcessId() const;

    static QString InstalledProgram();

private:
    // arguments: further ones for the browser.
    bool Start(const std::string& strHelpFile, const QStringList& arguments);
    bool WaitForWindow();
    void Quit();

    QString m_strProgram;
    std::string m_strHelpFile;  // the bytes of the file the browser shows
    std::unique_ptr<QProcess> m_pProcess;
};

// Whether the file is a help collection that the browser can open: a readable regular
// file whose every registered documentation file is there too.
bool IsHelpCollection(const QString& path);
