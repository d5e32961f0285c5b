// SPDX-License-Identifier: MIT
// The parts of a file's path, as the settings and the atomic writer name them.
#pragma once

#include <string>

// The folder that holds strPath: "." for a bare name, "/" for a file at the root.
std::string FolderOf(const std::string& strPath);

// The last part of strPath, after its last slash.
std::string NameOf(const std::string& strPath);
