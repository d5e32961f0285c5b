// SPDX-License-Identifier: MIT
#include "res/program_tables.h"

#include "res/resource_ids.h"

namespace {

// Next season comes before previous season.
constexpr ToolbarButtonDef s_buttons[] = {
    {ID_APP_EXIT, "EXIT"},
    {ID_HELP, "HELP"},
    {ID_DISCLAIMER, "DISC"},
    {ID_MORE_INFO, "INFO"},
    {ID_APP_ABOUT, "ABT"},
    {ID_OTHER_PROGRAMS, "TWK"},
    {ID_TIP_OF_THE_DAY, "TIPS"},
    {0, nullptr},
    {ID_VIEW_TOOLBAR, "TOOL"},
    {ID_VIEW_STATUS_BAR, "STAT"},
    {0, nullptr},
    {ID_PREVIOUS_EPISODE, "<|||"},
    {ID_NEXT_EPISODE, "|||>"},
    {ID_NEXT_SEASON, "=v"},
    {ID_PREVIOUS_SEASON, "^="},
};

} // namespace

// The span refers to a constant array that lives as long as the program, so callers may keep it.
// Separators have a null picture name, so check nCommand before using pszImage.
std::span<const ToolbarButtonDef> CProgramTables::ToolbarButtons() const
{
    return s_buttons;
}
