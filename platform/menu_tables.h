// SPDX-License-Identifier: MIT
// Menu resources as trees of items; the program's resources define them.
#pragma once

#include <string>
#include <vector>

struct MenuItemDef
{
    enum Kind { Command, Popup, Separator };

    Kind kind;
    std::string strLabel;              // Windows-1252; "&" marks the mnemonic, "\t" precedes
                                       // the shortcut
    unsigned nID = 0;                  // for a command
    std::vector<MenuItemDef> children; // for a pop-up
};

// The top-level pop-ups of a menu resource; empty for an unknown number.
const std::vector<MenuItemDef>& LoadMenuResource(unsigned nID);
