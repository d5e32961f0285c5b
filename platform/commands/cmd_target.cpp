// SPDX-License-Identifier: MIT
#include "platform/commands/cmd_target.h"

// Finds the handler of an identifier by walking linked static maps from the object's own class
// down to this one, whose null base ends the walk. CCmdUI::DoUpdate asks through the virtual
// OnCmdMsg, so it follows any route that a subclass adds.
const CMessageMap* CCmdTarget::GetThisMessageMap()
{
    static const CMessageMap s_map{nullptr, {}};
    return &s_map;
}

const CMessageMap* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

bool CCmdTarget::OnCmdMsg(UINT nID, CCmdUI* pCmdUI, bool bProbeOnly)
{
    return DispatchInOwnMaps(nID, pCmdUI, bProbeOnly);
}

bool CCmdTarget::DispatchInOwnMaps(UINT nID, CCmdUI* pCmdUI, bool bProbeOnly)
{
    for (const CMessageMap* map = GetMessageMap(); map; map = map->pBaseMap) {
        for (const CCmdEntry& entry : map->entries) {
            if (nID < entry.nFirst || nID > entry.nLast)
                continue;
            // An entry of the other kind is passed over, so a command entry does not hide an
            // update entry further on. The first entry that fits wins, a derived class's before
            // its base's.
            if (pCmdUI && entry.pfnUpdate) {
                entry.pfnUpdate(*this, *pCmdUI);
                return true;
            }
            if (!pCmdUI && entry.pfnCommand) {
                if (!bProbeOnly)
                    entry.pfnCommand(*this, nID);
                return true;
            }
        }
    }
    return false;
}

void CCmdUI::Enable(bool)
{
}

void CCmdUI::SetCheck(int)
{
}

void CCmdUI::SetText(const std::string&)
{
}

void CCmdUI::DoUpdate(CCmdTarget& target)
{
    if (!target.OnCmdMsg(m_nID, this))
        Enable(target.OnCmdMsg(m_nID, nullptr, true));
}
