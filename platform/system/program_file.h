// SPDX-License-Identifier: MIT
// The program file's own path, wherever the program was started from.
#pragma once

#include <string>

// The bytes the system names the running program's file by (/proc/self/exe), never
// decoded; pszStartedAs (the name the program was started by) where it names none.
std::string ProgramFilePath(const char* pszStartedAs);
