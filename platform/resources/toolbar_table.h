// SPDX-License-Identifier: MIT
// The toolbar resource: the buttons in order, a zero being a separator; read from the
// resource tables that the program hands in (resource_tables.h).
#pragma once

#include <span>

struct ToolbarButtonDef
{
    unsigned nCommand;     // 0: separator
    const char* pszImage;  // name of the button's picture in the toolbar images
};

// The buttons handed in; none when no tables were.
std::span<const ToolbarButtonDef> ToolbarButtons();
