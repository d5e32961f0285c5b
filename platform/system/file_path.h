// SPDX-License-Identifier: MIT
// The parts of a file's path. Paths are bytes: nothing here decodes them.
#pragma once

#include <string>

struct PathParts
{
    std::string strFolder; // "." for a bare name, "/" for a file at the root
    std::string strName;   // after the last slash
    std::string strStem;   // the name up to its last dot, unless that dot begins it
};

PathParts SplitPath(const std::string& strPath);

// The program file's path with ".HLP" for the file name's extension (added when it has
// none): the help file beside the program.
std::string HelpFilePath(const std::string& strProgramPath);
