// SPDX-License-Identifier: MIT
#include "platform/resources/resource_tables.h"

#include "platform/resources/string_table.h"

namespace {

const CResourceTables s_noTables;
// Not owned. Null selects s_noTables, whose base-class lookups find nothing, so callers need no
// null test.
const CResourceTables* s_pTables = nullptr;

} // namespace

// This and the other base lookups are the fallbacks for derived tables, which override only what
// they hold.
const std::string* CResourceTables::FindString(UINT) const
{
    return nullptr;
}

const std::vector<MenuItemDef>* CResourceTables::FindMenu(UINT) const
{
    return nullptr;
}

std::span<const AcceleratorDef> CResourceTables::Accelerators() const
{
    return {};
}

std::span<const ToolbarButtonDef> CResourceTables::ToolbarButtons() const
{
    return {};
}

void AfxSetResourceTables(const CResourceTables* pTables)
{
    s_pTables = pTables;
}

const CResourceTables& AfxGetResourceTables()
{
    // Chosen anew at each call, so a change of tables shows at the next lookup; references and
    // spans returned earlier still point into the old ones.
    return s_pTables ? *s_pTables : s_noTables;
}

const std::string* FindResString(UINT nID)
{
    return AfxGetResourceTables().FindString(nID);
}

const std::vector<MenuItemDef>& LoadMenuResource(unsigned nID)
{
    // Static, so that the reference returned for an unknown menu outlives the call.
    static const std::vector<MenuItemDef> s_none;
    const std::vector<MenuItemDef>* menu = AfxGetResourceTables().FindMenu(nID);
    return menu ? *menu : s_none;
}

std::span<const AcceleratorDef> AcceleratorTable()
{
    return AfxGetResourceTables().Accelerators();
}

std::span<const ToolbarButtonDef> ToolbarButtons()
{
    return AfxGetResourceTables().ToolbarButtons();
}
