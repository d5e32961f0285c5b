// SPDX-License-Identifier: MIT
// Menus made from the menu tables: every item carries its command identifier, shows its
// command's prompt while highlighted, and is brought up to date just before it opens.
#pragma once

#include "platform/resources/menu_tables.h"

class CWnd;
class QMenu;
class QMenuBar;
class QWidget;

// Fills the menu bar with the pop-ups of a menu resource; items send their commands to
// owner.
void BuildMenuBar(QMenuBar& menuBar, const std::vector<MenuItemDef>& popups, CWnd& owner);

// A pop-up menu whose items are not connected: the caller sends the chosen action's
// command. Its items are updated from owner's handlers before it opens.
QMenu* BuildPopupMenu(const MenuItemDef& popup, CWnd& owner, QWidget* pParent);
