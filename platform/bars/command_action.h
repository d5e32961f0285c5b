// SPDX-License-Identifier: MIT
// A command's action, as a menu item or a toolbar button: it carries the command's
// identifier, shows the command's prompt in the status bar while highlighted, and is kept
// up to date by the command's update handler.
#pragma once

#include "platform/commands/afx_types.h"

#include <QList>

class CCmdTarget;
class CWnd;
class QAction;
class QObject;
class QString;

// Triggered, the action takes the prompt away and sends the command to pOwner; with no
// owner the caller sends it (a pop-up menu's run gives the chosen action).
QAction* NewCommandAction(UINT nID, const QString& text, CWnd* pOwner, QObject* pParent);

// Enables, checks and names each command among actions from target's update handlers;
// separators and sub-menus are passed over.
void UpdateCommandActions(const QList<QAction*>& actions, CCmdTarget& target);
