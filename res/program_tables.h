// SPDX-License-Identifier: MIT
// The program's resource tables, as the platform reads them: the strings, the menus, the
// accelerator table and the toolbar, each kept in a file of its own.
#pragma once

#include "platform/resources/resource_tables.h"

class CProgramTables final : public CResourceTables
{
public:
    const std::string* FindString(UINT nID) const override;            // string_table.cpp
    const std::vector<MenuItemDef>* FindMenu(UINT nID) const override; // menu_tables.cpp
    std::span<const AcceleratorDef> Accelerators() const override;     // accelerator_table.cpp
    std::span<const ToolbarButtonDef> ToolbarButtons() const override; // toolbar_table.cpp
};

// The program's tables, one for the whole run.
const CProgramTables& ProgramTables();
