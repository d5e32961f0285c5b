// SPDX-License-Identifier: MIT
#include "platform/startup/command_line.h"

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
        // An empty argument names no file: the next plain one may.
        m_strFileName = param;
    }
    if (bLast) {
        m_bShowSplash = !m_bRunEmbedded && !m_bRunAutomated;
        if (!m_strFileName.empty())
            m_nShellCommand = FileOpen;
    }
}

bool IsSwitch(const std::string& argument)
{
    if (argument.empty())
        return false;
    if (argument[0] == '-')
        return true;
    // Every absolute path begins with "/": one that holds a further "/" is a file.
    return argument[0] == '/' && argument.find('/', 1) == std::string::npos;
}

void ParseCommandLine(CCommandLineInfo& rInfo, const std::vector<std::string>& arguments)
{
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool bFlag = IsSwitch(argument);
        rInfo.ParseParam(bFlag ? argument.substr(1) : argument, bFlag,
                         i + 1 == arguments.size());
    }
}
