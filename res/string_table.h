// SPDX-License-Identifier: MIT
// The string table: every text that the program shows by number.
#pragma once

#include <string>

// The string with this number, or null when the table has none.
const std::string* FindResString(unsigned nID);

// The status-bar prompt and the tooltip, the two halves of a command's string around
// its line feed; both empty when the command has no string.
std::string CommandPrompt(unsigned nID);
std::string CommandTooltip(unsigned nID);
