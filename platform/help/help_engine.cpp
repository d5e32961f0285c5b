// SPDX-License-Identifier: MIT
#include "platform/help/help_engine.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

std::unique_ptr<CHelpEngine>& Engine()
{
    static std::unique_ptr<CHelpEngine> s_pEngine;
    return s_pEngine;
}

std::function<void()>& FailureHandler()
{
    static std::function<void()> s_onFailure;
    return s_onFailure;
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

void SetHelpFailureHandler(std::function<void()> onFailure)
{
    FailureHandler() = std::move(onFailure);
}

void ReportHelpFailure()
{
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        if (const std::function<void()> onFailure = FailureHandler())
            onFailure();
    });
}
