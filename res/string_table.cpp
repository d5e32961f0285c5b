// SPDX-License-Identifier: MIT
#include "res/program_tables.h"

#include "res/episode_catalogue.h"
#include "res/resource_ids.h"

#include <map>

namespace {

// Answers string lookups by number from one map that joins the fixed rows below with a prompt for
// each episode in the catalogue. The first FindString call builds the map through Table, and later
// calls only search it. The map does not change after that, so the pointers handed out stay valid
// until the program ends.
struct StringRow
{
    // Rows may stand in any order, as the map sorts them, but a number should occur once: a later
    // row with the same number is ignored.
    UINT nID;
    // For a command, the status-bar prompt, a line feed and the tooltip. In the document
    // template's string the fields go by position, so its empty ones must keep their line feeds.
    const char* pszText;
};

// Texts exactly as shown, trailing blanks included.
constexpr StringRow s_strings[] = {
    {IDR_MAINFRAME, "Morvane\n\nZIZI32\n\n\nDialog01.Document\nDialog Document"},
    {ID_PANE_DATE, "Date"},
    {ID_PANE_TIME, "Time"},
    {ID_TIP_OF_THE_DAY, "Displays a Tip of the Day\nTip of the Day"},
    {IDS_TIP_HEADING, "   Did you know..."},
    {IDS_TIPS_FILE_MISSING, "Tips file does not exist in the prescribed directory"},
    {IDS_TIPS_FILE_TROUBLE, "Trouble reading the tips file"},
    {IDS_TIPS_FILE_EMPTY, "The tips file holds no tips"},
    {ID_PREVIOUS_EPISODE, "Jump To Previous Episode\nPrevious Episode"},
    {ID_NEXT_EPISODE, "Jump To Next Episode\nNext Episode"},
    {ID_PREVIOUS_SEASON, "Jump To First Episode of Previous Season\nPrevious Season"},
    {ID_NEXT_SEASON, "Jump To First Episode of Next Season\nNext Season"},
    {ID_DISCLAIMER, "Standard Weasely Disclaimer\nWeasely Disclaimer"},
    {ID_MORE_INFO, "More Program Information\nMore Info"},
    {ID_OTHER_PROGRAMS, "Other Programs From Tarnwick Inc.\nOther Programs"},
    {ID_APP_ABOUT, "About the Win32 Fablor\nAbout the F.B.L."},
    {ID_APP_EXIT, "Exit the Fablor\nExit the F.B.L."},
    {ID_HELP, "F.B.L. Online Help System\nOnline Help"},
    {ID_VIEW_TOOLBAR, "Show or hide the toolbar\nToggle ToolBar"},
    {ID_VIEW_STATUS_BAR, "Show or hide the status bar\nToggle StatusBar"},
    {AFX_IDS_APP_TITLE, "Win32 Fablor"},
    {AFX_IDS_IDLEMESSAGE, "Win32 Fablor"},
    {ID_INDICATOR_CAPS, "CAP"},
    {ID_INDICATOR_NUM, "NUM"},
    {ID_INDICATOR_SCRL, "SCR"},
    {AFX_IDS_UNTITLED, "Tarnwick"},
    {61184, "Change the window size"},
    {61185, "Change the window position"},
    {61186, "Reduce the window to an icon"},
    {61187, "Enlarge the window to full size"},
    {61190, "Close the active window and prompts to save the documents"},
    {61202, "Restore the window to normal size"},
    {61203, "Activate Task List"},
    {AFX_IDP_FAILED_TO_OPEN_DOC, "Failed to open document."},
    {AFX_IDP_FAILED_TO_CREATE_DOC, "Failed to create empty document."},
    {AFX_IDP_FAILED_TO_LAUNCH_HELP, "Failed to launch help."},
};

const std::map<UINT, std::string>& Table()
{
    // The lambda fills a local map first, so that the finished table can be const.
    static const std::map<UINT, std::string> s_table = [] {
        std::map<UINT, std::string> table;
        // These rows go in before the episodes, and emplace keeps an existing entry, so a fixed
        // text wins if an episode command has the same number.
        for (const StringRow& row : s_strings)
            table.emplace(row.nID, row.pszText);
        // Each episode command's string is its prompt, made from the catalogue.
        for (const EpisodeEntry& entry : EpisodeCatalogue())
            table.emplace(entry.nCommandId, EpisodePrompt(entry));
        return table;
    }();
    return s_table;
}

} // namespace

const std::string* CProgramTables::FindString(UINT nID) const
{
    const auto& table = Table();
    const auto it = table.find(nID);
    // An unknown number gives null, which differs from a string that is present but empty.
    return it == table.end() ? nullptr : &it->second;
}
