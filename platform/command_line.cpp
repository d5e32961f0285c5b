// SPDX-License-Identifier: MIT
#include "command_line.h"

void CCommandLineInfo::ParseParam(const std::string& param, bool bFlag, bool bLast)
{
    if (bFlag) {
        // Switch names are compared exactly, letter case included. The print and DDE
        // switches ("p", "pt", "dde") are accepted and do nothing: the program has no
        // printing and no DDE, so a file named with them opens like any other.
        if (param == "Embedding")
            m_bRunEmbedded = true;
        else if (param == "Automation")
            m_bRunAutomated = true;
    } else if (m_strFileName.empty()) {
        m_strFileName = param;
        m_nShellCommand = FileOpen;
    }
    if (bLast)
        m_bShowSplash = !m_bRunEmbedded && !m_bRunAutomated;
}

void ParseCommandLine(CCommandLineInfo& rInfo, const std::vector<std::string>& arguments)
{
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool bFlag = !argument.empty() && (argument[0] == '-' || argument[0] == '/');
        rInfo.ParseParam(bFlag ? argument.substr(1) : argument, bFlag,
                         i + 1 == arguments.size());
    }
}
