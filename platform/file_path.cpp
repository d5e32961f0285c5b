// SPDX-License-Identifier: MIT
#include "file_path.h"

std::string FolderOf(const std::string& strPath)
{
    const auto slash = strPath.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return strPath.substr(0, slash);
}

std::string NameOf(const std::string& strPath)
{
    // With no slash, npos + 1 wraps to 0 and the whole path is returned; "a/" gives an empty name.
    return strPath.substr(strPath.rfind('/') + 1);
}
