// SPDX-License-Identifier: MIT
// Menu resources as trees of items, read from the resource tables that the program hands in
// (resource_tables.h).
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

// The top-level pop-ups of a menu resource; empty for an unknown number or when no tables
// were handed in.
const std::vector<MenuItemDef>& LoadMenuResource(unsigned nID);
