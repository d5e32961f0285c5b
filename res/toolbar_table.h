// SPDX-License-Identifier: MIT
// Toolbar 128: the buttons in order; a zero is a separator.
#pragma once

#include <span>

struct ToolbarButtonDef
{
    unsigned nCommand;     // 0: separator
    const char* pszImage;  // name of the button's picture in the toolbar images
};

std::span<const ToolbarButtonDef> ToolbarButtons();
