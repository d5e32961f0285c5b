// SPDX-License-Identifier: MIT
#include "dialog_templates.h"

namespace {

using K = ControlKind;

constexpr DialogControl s_searchControls[] = {
    {K::DefPushButton, IDOK, "OK", 126, 178, 50, 14, WS_TABSTOP},
    {K::GroupBox, IDC_STATIC, " Episode Information ", 7, 4, 285, 45, 0},
    {K::LeftText, IDC_STATIC, "Episode #:", 20, 15, 40, 8, 0},
    {K::LeftText, IDC_STATIC, "Title:", 20, 25, 40, 8, 0},
    {K::LeftText, IDC_STATIC, "AirDate:", 20, 35, 40, 8, 0},
    {K::LeftText, 3002, "ERROR READING .DAT FILE!!!", 70, 15, 215, 8, WS_GROUP},
    {K::LeftText, 3001, "Make Sure the 'ep###.dat' files", 70, 25, 215, 8, WS_GROUP},
    // The record files are read from "zizi32dt"; the hint names that folder.
    {K::LeftText, 3003, "are in a subdirectory named \\zizi32dt", 70, 35, 215, 8, WS_GROUP},
    {K::GroupBox, IDC_STATIC, " Technical Information ", 7, 55, 285, 45, 0},
    {K::LeftText, IDC_STATIC, "Writer: ", 20, 66, 40, 8, 0},
    {K::LeftText, IDC_STATIC, "Director:", 20, 76, 40, 8, 0},
    {K::LeftText, IDC_STATIC, "Cast:", 20, 86, 40, 8, 0},
    {K::LeftText, 3005, " ", 70, 66, 215, 8, WS_GROUP},
    {K::LeftText, 3004, " ", 70, 76, 215, 8, WS_GROUP},
    {K::LeftText, 3006, " ", 70, 86, 190, 8, WS_GROUP},
    {K::GroupBox, IDC_STATIC, " Plot Information ", 7, 106, 285, 66, 0},
    {K::LeftText, IDC_STATIC, "StarDate:", 20, 117, 40, 8, 0},
    {K::LeftText, IDC_STATIC, "Plot:", 20, 127, 40, 8, 0},
    {K::LeftText, 3007, " ", 70, 117, 215, 8, WS_GROUP},
    {K::LeftText, 3008, " ", 70, 127, 215, 8, WS_GROUP},
    {K::LeftText, 3009, " ", 70, 137, 215, 8, WS_GROUP},
    {K::LeftText, 3010, " ", 70, 147, 215, 8, WS_GROUP},
    {K::LeftText, 3011, " ", 70, 157, 215, 8, WS_GROUP},
};

constexpr DialogControl s_tipOfDayControls[] = {
    {K::BlackFrame, IDC_STATIC, "", 12, 11, 207, 123, 0},
    {K::LeftText, 3003, "Some String", 28, 63, 177, 60, WS_GROUP},
    {K::AutoCheckBox, 3002, "&Show Tips on StartUp", 13, 146, 85, 10, WS_GROUP},
    {K::PushButton, 3001, "&Next Tip", 109, 143, 50, 14, WS_GROUP | WS_TABSTOP},
    {K::DefPushButton, IDOK, "&Close", 168, 143, 50, 14, WS_GROUP | WS_TABSTOP},
    {K::Picture, 3000, "", 20, 17, 190, 111, 0},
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
