// SPDX-License-Identifier: MIT
// The string table: every text that the program shows by number, in 8-bit Windows-1252.
// The platform and the program read it here, from the resource tables that the program
// hands in (resource_tables.h).
#pragma once

#include "platform/commands/afx_types.h"

#include <string>

// The string with this number, or null when the table has none.
const std::string* FindResString(UINT nID);

// The string with this number; empty when the table has none.
inline std::string LoadResString(UINT nID)
{
    const std::string* text = FindResString(nID);
    return text ? *text : std::string();
}

// The status-bar prompt and the tooltip, the two halves of a command's string around
// its line feed; both empty when the command has no string.
inline std::string CommandPrompt(UINT nID)
{
    const std::string text = LoadResString(nID);
    return text.substr(0, text.find('\n'));
}

inline std::string CommandTooltip(UINT nID)
{
    const std::string text = LoadResString(nID);
    const auto newline = text.find('\n');
    return newline == std::string::npos ? std::string() : text.substr(newline + 1);
}
