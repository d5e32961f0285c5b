// SPDX-License-Identifier: MIT
// The resource tables that the platform reads: strings, menus, the accelerator table and
// the toolbar. The platform owns none; the program hands its own in at start-up, as a
// resource handle is set, and a test may hand in small tables of its own. Until then every
// lookup finds nothing.
#pragma once

#include "platform/commands/afx_types.h"
#include "platform/resources/accelerator_table.h"
#include "platform/resources/menu_tables.h"
#include "platform/resources/toolbar_table.h"

#include <span>
#include <string>
#include <vector>

class CResourceTables
{
public:
    virtual ~CResourceTables() = default;

    // The string with this number, in Windows-1252, or null when there is none.
    virtual const std::string* FindString(UINT nID) const;
    // The top-level pop-ups of a menu resource, or null for an unknown number.
    virtual const std::vector<MenuItemDef>* FindMenu(UINT nID) const;
    // The main frame's accelerator table.
    virtual std::span<const AcceleratorDef> Accelerators() const;
    // The toolbar's buttons in order.
    virtual std::span<const ToolbarButtonDef> ToolbarButtons() const;
};

// The tables the platform reads from now on; null hands them back. The tables must outlive
// their use.
void AfxSetResourceTables(const CResourceTables* pTables);
// The tables handed in, or empty ones.
const CResourceTables& AfxGetResourceTables();
