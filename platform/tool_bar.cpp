// SPDX-License-Identifier: MIT
#include "tool_bar.h"

#include "action_cmd_ui.h"
#include "display_text.h"
#include "string_table.h"
#include "toolbar_images.h"
#include "toolbar_table.h"
#include "wnd.h"

#include <QAction>

// Fills a toolbar from the button table, sends a clicked button's command to the owner, and lets a
// command target update the buttons through CActionCmdUI.
CToolBar::CToolBar(QWidget* pParent) : QToolBar(pParent)
{
    setObjectName(QStringLiteral("toolbar"));
    setIconSize(QSize(kToolbarImageWidth, kToolbarImageHeight));
    // Docks on any edge and floats, as the frame's docking allows.
    setMovable(true);
    setFloatable(true);
    setAllowedAreas(Qt::AllToolBarAreas);
}

bool CToolBar::LoadToolBar(CWnd& owner)
{
    for (const ToolbarButtonDef& button : ToolbarButtons()) {
        // Command 0 marks a separator, which needs no icon, text or connection.
        if (button.nCommand == 0) {
            addSeparator();
            continue;
        }
        const QIcon icon = ToolbarButtonIcon(button.pszImage);
        // Stops at the first missing icon; the buttons added before it stay on the bar.
        if (icon.isNull())
            return false;
        QAction* action = addAction(icon, AnsiToQString(CommandTooltip(button.nCommand)));
        action->setData(button.nCommand);
        action->setStatusTip(AnsiToQString(CommandPrompt(button.nCommand)));
        const UINT nID = button.nCommand;
        // The ID is copied, but owner is held by reference and has to outlive the connection.
        connect(action, &QAction::triggered, this, [&owner, nID] { owner.SendCommand(nID); });
    }
    return true;
}

void CToolBar::OnUpdateCmdUI(CCmdTarget& target)
{
    for (QAction* action : actions()) {
        if (action->isSeparator())
            continue;
        CActionCmdUI cmdUI(*action);
        cmdUI.DoUpdate(target);
    }
}
