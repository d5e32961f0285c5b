// SPDX-License-Identifier: MIT
// The command-line record and its parser.
#pragma once

#include <string>
#include <vector>

struct CCommandLineInfo
{
    enum ShellCommand { FileNew, FileOpen };

    bool m_bShowSplash = true;
    bool m_bRunEmbedded = false;
    bool m_bRunAutomated = false;
    ShellCommand m_nShellCommand = FileNew;
    std::string m_strFileName;

    // One argument: bFlag when it began with "/" or "-" (already dropped from pszParam).
    void ParseParam(const std::string& param, bool bFlag, bool bLast);
};

// "-" or "/" before a switch name; "/home/me/notes.txt" is a file, not a switch.
bool IsSwitch(const std::string& argument);

// Parses the arguments after the program name into rInfo.
void ParseCommandLine(CCommandLineInfo& rInfo, const std::vector<std::string>& arguments);
