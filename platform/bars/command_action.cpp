// SPDX-License-Identifier: MIT
#include "platform/bars/command_action.h"

#include "platform/bars/action_cmd_ui.h"
#include "platform/kernel/display_text.h"
#include "platform/kernel/wnd.h"
#include "platform/resources/string_table.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QStatusTipEvent>
#include <QWidget>

// Builds the QActions behind menu items and toolbar buttons and later refreshes their state. The
// two functions meet in the identifier stored as the action's data: CActionCmdUI reads it back, so
// an update pass needs no separate table.
QAction* NewCommandAction(UINT nID, const QString& text, CWnd* pOwner, QObject* pParent)
{
    auto* action = new QAction(text, pParent);
    action->setData(nID);
    action->setStatusTip(AnsiToQString(CommandPrompt(nID)));
    if (pOwner) {
        // With the action as context, the connection ends with it. pOwner is captured as a bare
        // pointer and must be alive whenever the action can be triggered.
        QObject::connect(action, &QAction::triggered, action, [pOwner, nID] {
            // Letting go of the button or the item takes its prompt away before the command
            // runs.
            QStatusTipEvent noTip{QString()};
            QCoreApplication::sendEvent(pOwner->GetWidget(), &noTip);
            pOwner->SendCommand(nID);
        });
    }
    return action;
}

void UpdateCommandActions(const QList<QAction*>& actions, CCmdTarget& target)
{
    for (QAction* action : actions) {
        if (action->isSeparator() || action->menu())
            continue;
        CActionCmdUI cmdUI(*action);
        cmdUI.DoUpdate(target);
    }
}
