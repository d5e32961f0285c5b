// SPDX-License-Identifier: MIT
#include "platform/help/help_engine.h"

#include <QCoreApplication>

namespace {

std::unique_ptr<CHelpEngine>& Engine()
{
    static std::unique_ptr<CHelpEngine> s_pEngine;
    return s_pEngine;
}

// The engine goes while the toolkit still runs: it may have a process and a display
// connection to end.
void EndEngine()
{
    Engine().reset();
}

} // namespace

void SetHelpEngine(std::unique_ptr<CHelpEngine> pEngine)
{
    Engine() = std::move(pEngine);
}

CHelpEngine& AfxHelpEngine()
{
    if (!Engine()) {
        Engine() = MakeInstalledHelpEngine();
        qAddPostRoutine(EndEngine);
    }
    return *Engine();
}

bool WinHelp(const std::string& strHelpFile, UINT uCommand, DWORD dwData)
{
    return AfxHelpEngine().WinHelp(strHelpFile, uCommand, dwData);
}
