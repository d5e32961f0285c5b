// SPDX-License-Identifier: MIT
#include "platform/system/file_path.h"

// Cuts paths at the last slash and the last dot: "/d/a.tar.gz" gives the folder "/d", the name
// "a.tar.gz" and the stem "a.tar", while ".profile" is all stem.
PathParts SplitPath(const std::string& strPath)
{
    PathParts parts;
    const auto slash = strPath.rfind('/');
    // Moved in whole: GCC 12 warns falsely on assigning a literal here.
    parts.strFolder = slash == std::string::npos ? std::string(".")
                      : slash == 0               ? std::string("/")
                                                 : strPath.substr(0, slash);
    // Without a slash, npos + 1 wraps to 0 and the whole path is the name.
    parts.strName = strPath.substr(slash + 1);
    const auto dot = parts.strName.rfind('.');
    const bool bHasExtension = dot != std::string::npos && dot != 0;
    parts.strStem = bHasExtension ? parts.strName.substr(0, dot) : parts.strName;
    return parts;
}

std::string HelpFilePath(const std::string& strProgramPath)
{
    const PathParts parts = SplitPath(strProgramPath);
    // "tool.bin" has 8 bytes and its stem 4, so 4 are cut.
    const std::size_t nExtension = parts.strName.size() - parts.strStem.size();
    return strProgramPath.substr(0, strProgramPath.size() - nExtension) + ".HLP";
}
