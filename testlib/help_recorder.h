// SPDX-License-Identifier: MIT
// A help engine for tests: records each request with what the user saw at that moment
// (the wait cursor, an open menu) and answers with a chosen result.
#pragma once

#include "platform/help/help_engine.h"

#include <QApplication>
#include <QCursor>

#include <functional>
#include <string>
#include <vector>

struct HelpRequest
{
    std::string strHelpFile;
    UINT uCommand;
    DWORD dwData;
    bool bWaitCursor;
    bool bMenuOpen;
};

class CHelpRecorder final : public CHelpEngine
{
public:
    bool WinHelp(const std::string& strHelpFile, UINT uCommand, DWORD dwData) override
    {
        const QCursor* cursor = QApplication::overrideCursor();
        m_requests.push_back({strHelpFile, uCommand, dwData,
                              cursor && cursor->shape() == Qt::WaitCursor,
                              QApplication::activePopupWidget() != nullptr});
        if (m_onRequest)
            m_onRequest();
        return m_bResult;
    }

    // The contexts of the HELP_CONTEXT requests, in order.
    std::vector<DWORD> Contexts() const
    {
        std::vector<DWORD> contexts;
        for (const HelpRequest& request : m_requests) {
            if (request.uCommand == HELP_CONTEXT)
                contexts.push_back(request.dwData);
        }
        return contexts;
    }

    std::vector<HelpRequest> m_requests;
    bool m_bResult = true;
    std::function<void()> m_onRequest;
};

// Installs a recorder as the help engine for as long as it lives.
class HelpRecorderScope
{
public:
    HelpRecorderScope()
    {
        auto recorder = std::make_unique<CHelpRecorder>();
        m_pRecorder = recorder.get();
        SetHelpEngine(std::move(recorder));
    }
    ~HelpRecorderScope() { SetHelpEngine(nullptr); }
    HelpRecorderScope(const HelpRecorderScope&) = delete;
    HelpRecorderScope& operator=(const HelpRecorderScope&) = delete;

    CHelpRecorder* operator->() const { return m_pRecorder; }
    CHelpRecorder& operator*() const { return *m_pRecorder; }

private:
    CHelpRecorder* m_pRecorder;
};
