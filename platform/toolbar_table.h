// SPDX-License-Identifier: MIT
// The toolbar resource: the buttons in order, a zero being a separator; defined by the
// program's resources.
#pragma once

#include <span>

struct ToolbarButtonDef
{
    unsigned nCommand;     // 0: separator
    const char* pszImage;  // name of the button's picture in the toolbar images
};

std::span<const ToolbarButtonDef> ToolbarButtons();
