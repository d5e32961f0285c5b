// SPDX-License-Identifier: MIT
#include "platform/bars/menu_builder.h"

#include "platform/bars/command_action.h"
#include "platform/dialogs/accessible.h"
#include "platform/kernel/display_text.h"
#include "platform/kernel/wnd.h"

#include <QMenu>
#include <QMenuBar>

namespace {

// bConnect: items send their commands when chosen; otherwise the caller takes the
// chosen action from the menu's run.
void AddItems(QMenu& menu, const std::vector<MenuItemDef>& items, CWnd& owner, bool bConnect)
{
    // Popups recurse with the same owner and bConnect, so every level of the tree is built alike.
    // Each level also gets its own aboutToShow connection.
    for (const MenuItemDef& item : items) {
        switch (item.kind) {
        case MenuItemDef::Separator:
            menu.addSeparator();
            break;
        case MenuItemDef::Popup: {
            QMenu* sub = menu.addMenu(AnsiToQString(item.strLabel));
            AddItems(*sub, item.children, owner, bConnect);
            break;
        }
        case MenuItemDef::Command:
            // Without bConnect the action gets no owner to send its command to, which leaves the
            // choice to whoever runs the menu.
            menu.addAction(NewCommandAction(item.nID, AnsiToQString(item.strLabel),
                                            bConnect ? &owner : nullptr, &menu));
            break;
        }
    }
    // Opening a menu updates only its direct items; a submenu's items wait until it opens itself.
    // The lambda holds owner by reference, so owner must outlive the menu. The menu is the context
    // object too, so the connection ends with it.
    QObject::connect(&menu, &QMenu::aboutToShow, &menu,
                     [&menu, &owner] { UpdateCommandActions(menu.actions(), owner); });
}

} // namespace

void BuildMenuBar(QMenuBar& menuBar, const std::vector<MenuItemDef>& popups, CWnd& owner)
{
    InstallAccessibleFactories();
    for (const MenuItemDef& popup : popups) {
        QMenu* menu = menuBar.addMenu(AnsiToQString(popup.strLabel));
        AddItems(*menu, popup.children, owner, true);
    }
}

QMenu* BuildPopupMenu(const MenuItemDef& popup, CWnd& owner, QWidget* pParent)
{
    InstallAccessibleFactories();
    auto* menu = new QMenu(AnsiToQString(popup.strLabel), pParent);
    AddItems(*menu, popup.children, owner, false);
    return menu;
}
