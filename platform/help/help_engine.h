// SPDX-License-Identifier: MIT
// The system help engine that WinHelp talks to: open help at a context number of a help
// file, and close this program's help.
#pragma once

#include "platform/commands/afx_types.h"

#include <memory>
#include <string>

class CHelpEngine
{
public:
    virtual ~CHelpEngine() = default;

    // HELP_CONTEXT: shows the topic of context dwData in strHelpFile, and returns at once;
    // false when the engine fails at once. One that is found later not to have started or
    // not to open the file is told through ReportHelpFailure (help_failure.h). HELP_QUIT: closes this
    // program's help (strHelpFile is empty).
    virtual bool WinHelp(const std::string& strHelpFile, UINT uCommand, DWORD dwData) = 0;
    // Readies, without making the caller wait, what the first request needs.
    virtual void Prepare() {}
};

// The engine that WinHelp uses: the installed one unless another is set; null restores it.
void SetHelpEngine(std::unique_ptr<CHelpEngine> pEngine);
// The engine installed on this system (assistant_engine.h), made when first asked for.
std::unique_ptr<CHelpEngine> MakeInstalledHelpEngine();
CHelpEngine& AfxHelpEngine();

bool WinHelp(const std::string& strHelpFile, UINT uCommand, DWORD dwData);
