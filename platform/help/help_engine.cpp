// SPDX-License-Identifier: MIT
#include "platform/help/help_engine.h"

namespace {

std::unique_ptr<CHelpEngine>& Engine()
{
    static std::unique_ptr<CHelpEngine> s_pEngine;
    return s_pEngine;
}

} // namespace

void SetHelpEngine(std::unique_ptr<CHelpEngine> pEngine)
{
    Engine() = std::move(pEngine);
}

CHelpEngine& AfxHelpEngine()
{
    if (!Engine())
        Engine() = MakeInstalledHelpEngine();
    return *Engine();
}

bool WinHelp(const std::string& strHelpFile, UINT uCommand, DWORD dwData)
{
    return AfxHelpEngine().WinHelp(strHelpFile, uCommand, dwData);
}
