// SPDX-License-Identifier: MIT
#include "res/program_tables.h"

#include "res/episode_catalogue.h"
#include "res/resource_ids.h"

namespace {

// Builds the menu bar and the context menu as trees of MenuItemDef values and hands them out by
// resource number. FindMenu builds both trees on its first call, from the shared items below, the
// fixed Help entries and one popup per season made from the episode catalogue. The shared items
// are ordinary namespace constants, so they must be initialised before that first call.
MenuItemDef Item(unsigned nID, const char* pszLabel)
{
    return {MenuItemDef::Command, pszLabel, nID, {}};
}

// A popup is no command, so its number is 0; its children are moved in, not copied.
MenuItemDef Popup(const char* pszLabel, std::vector<MenuItemDef> children)
{
    return {MenuItemDef::Popup, pszLabel, 0, std::move(children)};
}

MenuItemDef Separator()
{
    return {MenuItemDef::Separator, {}, 0, {}};
}

// Labels exactly as shown, trailing blanks included.
const MenuItemDef s_previousEpisode = Item(ID_PREVIOUS_EPISODE, "&Previous Episode\tCtrl+L");
// The ampersand marks the mnemonic letter and the tab sets off the key's name. That name is only
// text: the accelerator table binds the key, so change both together.
const MenuItemDef s_nextEpisode = Item(ID_NEXT_EPISODE, "&Next Episode\tCtrl+R");
const MenuItemDef s_previousSeason = Item(ID_PREVIOUS_SEASON, "Previous &Season\tCtrl+U");
const MenuItemDef s_nextSeason = Item(ID_NEXT_SEASON, "Next Seas&on\tCtrl+D");
const MenuItemDef s_exit = Item(ID_APP_EXIT, "E&xit\tF9");
const MenuItemDef s_statusBar = Item(ID_VIEW_STATUS_BAR, "&Status Bar\tCtrl+S");
const MenuItemDef s_toolbar = Item(ID_VIEW_TOOLBAR, "&Toolbar\tCtrl+T");

MenuItemDef SeasonPopup(int nSeason)
{
    std::vector<MenuItemDef> items;
    // The whole catalogue is scanned and its order becomes the order of the items.
    for (const EpisodeEntry& entry : EpisodeCatalogue())
        if (entry.nSeason == nSeason)
            items.push_back(Item(entry.nCommandId, EpisodeMenuLabel(entry).c_str()));
    // Any number other than 1 gets the second label, so a further season needs a label here and a
    // call in EpisodesPopup.
    return Popup(nSeason == 1 ? "Season &1" : "Season &2", std::move(items));
}

MenuItemDef EpisodesPopup()
{
    return Popup("&Episodes", {SeasonPopup(1), SeasonPopup(2)});
}

// The context menu's About item has two more trailing blanks than the menu bar's.
MenuItemDef HelpPopup(const char* pszAboutLabel)
{
    return Popup("&Help", {
        Item(ID_HELP, "&Online Help\tF1        "),
        Item(ID_DISCLAIMER, "&Weasely Disclaimer\tF4 "),
        Item(ID_MORE_INFO, "&More Program Info\tF5  "),
        Item(ID_APP_ABOUT, pszAboutLabel),
        Item(ID_OTHER_PROGRAMS, "Tarnwick &Programs\tF7"),
        Item(ID_TIP_OF_THE_DAY, "&Tip of the Day\tF8     "),
    });
}

std::vector<MenuItemDef> MenuBar()
{
    return {
        Popup("E&xit",
              {s_previousEpisode, s_nextEpisode, s_previousSeason, s_nextSeason, s_exit}),
        Popup("&View", {s_statusBar, s_toolbar}),
        EpisodesPopup(),
        HelpPopup("&About the F.B.L.\tF6   "),
    };
}

std::vector<MenuItemDef> ContextMenu()
{
    // A single outer popup wraps the commands, so a caller finds them among the children of the
    // first element, not at the top level.
    return {Popup("_POPUP_", {
        Popup("&View", {s_toolbar, s_statusBar}),
        HelpPopup("&About the F.B.L.\tF6     "),
        EpisodesPopup(),
        Separator(),
        s_previousEpisode, s_nextEpisode, s_previousSeason, s_nextSeason,
        Separator(),
        s_exit,
    })};
}

} // namespace

const std::vector<MenuItemDef>* CProgramTables::FindMenu(UINT nID) const
{
    // Both trees live until the program ends, so the pointers returned stay valid and repeated
    // calls give the same ones.
    static const std::vector<MenuItemDef> s_menuBar = MenuBar();
    static const std::vector<MenuItemDef> s_contextMenu = ContextMenu();
    if (nID == IDR_MAINFRAME)
        return &s_menuBar;
    if (nID == IDR_CONTEXT_MENU)
        return &s_contextMenu;
    return nullptr;
}
