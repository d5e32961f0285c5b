// SPDX-License-Identifier: MIT
#include "dialog_templates.h"

#include "resource_ids.h"

namespace {

using K = ControlKind;

constexpr DialogControl s_searchControls[] = {
    {K::DefPushButton, IDOK, "OK", 126, 178, 50, 14, WS_TABSTOP},
    {K::GroupBox, IDC_STATIC, " Episode Information ", 7, 4, 285, 45, 0},
    {K::LeftText, IDC_STATIC, "Episode #:", 20, 15, 40, 8, 0},
    {K::LeftText, IDC_STATIC, "Title:", 20, 25, 40, 8, 0},
    {K::LeftText, IDC_STATIC, "AirDate:", 20, 35, 40, 8, 0},
    {K::LeftText, IDC_EPISODE_NUMBER, "ERROR READING .DAT FILE!!!", 70, 15, 215, 8, WS_GROUP},
    {K::LeftText, IDC_TITLE, "Make Sure the 'ep###.dat' files", 70, 25, 215, 8, WS_GROUP},
    // The record files are read from "zizi32dt"; the hint names that folder.
    {K::LeftText, IDC_AIRDATE, "are in a subdirectory named \\zizi32dt", 70, 35, 215, 8, WS_GROUP},
    {K::GroupBox, IDC_STATIC, " Technical Information ", 7, 55, 285, 45, 0},
    {K::LeftText, IDC_STATIC, "Writer: ", 20, 66, 40, 8, 0},
    {K::LeftText, IDC_STATIC, "Director:", 20, 76, 40, 8, 0},
    {K::LeftText, IDC_STATIC, "Cast:", 20, 86, 40, 8, 0},
    {K::LeftText, IDC_WRITER, " ", 70, 66, 215, 8, WS_GROUP},
    {K::LeftText, IDC_DIRECTOR, " ", 70, 76, 215, 8, WS_GROUP},
    {K::LeftText, IDC_CAST, " ", 70, 86, 190, 8, WS_GROUP},
    {K::GroupBox, IDC_STATIC, " Plot Information ", 7, 106, 285, 66, 0},
    {K::LeftText, IDC_STATIC, "StarDate:", 20, 117, 40, 8, 0},
    {K::LeftText, IDC_STATIC, "Plot:", 20, 127, 40, 8, 0},
    {K::LeftText, IDC_STARDATE, " ", 70, 117, 215, 8, WS_GROUP},
    {K::LeftText, IDC_PLOT1, " ", 70, 127, 215, 8, WS_GROUP},
    {K::LeftText, IDC_PLOT2, " ", 70, 137, 215, 8, WS_GROUP},
    {K::LeftText, IDC_PLOT3, " ", 70, 147, 215, 8, WS_GROUP},
    {K::LeftText, IDC_PLOT4, " ", 70, 157, 215, 8, WS_GROUP},
};

constexpr DialogControl s_tipOfDayControls[] = {
    {K::BlackFrame, IDC_STATIC, "", 12, 11, 207, 123, 0},
    {K::LeftText, IDC_TIP_TEXT, "Some String", 28, 63, 177, 60, WS_GROUP},
    {K::AutoCheckBox, IDC_SHOW_AT_STARTUP, "&Show Tips on StartUp", 13, 146, 85, 10, WS_GROUP},
    {K::PushButton, IDC_NEXT_TIP, "&Next Tip", 109, 143, 50, 14, WS_GROUP | WS_TABSTOP},
    {K::DefPushButton, IDOK, "&Close", 168, 143, 50, 14, WS_GROUP | WS_TABSTOP},
    {K::Picture, IDC_TIP_PANEL, "", 20, 17, 190, 111, 0},
};

constexpr DialogTemplate s_search{
    "SEARCH", 0, "Morvane Fablor v2.0", 0, 0, 300, 199, "MS Sans Serif", 8,
    s_searchControls,
};

constexpr DialogTemplate s_tipOfDay{
    nullptr, 107, "Tip of the Day", 0, 0, 231, 164, "MS Sans Serif", 8,
    s_tipOfDayControls,
};

} // namespace

const DialogTemplate& SearchTemplate()
{
    return s_search;
}

const DialogTemplate& TipOfDayTemplate()
{
    return s_tipOfDay;
}
