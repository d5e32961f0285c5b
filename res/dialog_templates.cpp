// SPDX-License-Identifier: MIT
#include "res/dialog_templates.h"

#include "res/resource_ids.h"

namespace {

using K = ControlKind;

// Captions share IDC_STATIC, while the fields beside them have identifiers of their own, through
// which their text can be replaced. The first three fields start out with an error message, so
// that message is what shows if nothing fills them; the others start as a blank. The plot is
// spread over four separate one-line fields, 10 units apart: the last runs from 157 to 165, inside
// the group box that ends at 106 + 66 = 172. A fifth line would need a taller box and a lower OK
// button, which starts at 178.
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

// The picture and the tip text overlap on purpose of layout: the picture covers 20 to 210 across
// and 17 to 128 down, inside the black frame, and the text covers 28 to 205 and 63 to 123, inside
// the picture. Moving one therefore means checking the other two. "Some String" is only the
// initial text of IDC_TIP_TEXT. The closing button carries IDOK although its label reads "Close",
// and "&" marks the mnemonic letter of a label.
constexpr DialogControl s_tipOfDayControls[] = {
    {K::BlackFrame, IDC_STATIC, "", 12, 11, 207, 123, 0},
    {K::LeftText, IDC_TIP_TEXT, "Some String", 28, 63, 177, 60, WS_GROUP},
    {K::AutoCheckBox, IDC_SHOW_AT_STARTUP, "&Show Tips on StartUp", 13, 146, 85, 10, WS_GROUP},
    {K::PushButton, IDC_NEXT_TIP, "&Next Tip", 109, 143, 50, 14, WS_GROUP | WS_TABSTOP},
    {K::DefPushButton, IDOK, "&Close", 168, 143, 50, 14, WS_GROUP | WS_TABSTOP},
    {K::Picture, IDC_TIP_PANEL, "", 20, 17, 190, 111, 0},
};

// The program's own icon and the maker's emblem in a black frame, beside five lines that
// their leading blanks centre by eye.
constexpr DialogControl s_aboutBoxControls[] = {
    {K::DefPushButton, IDOK, "OK", 139, 76, 50, 14, WS_TABSTOP},
    {K::BlackFrame, IDC_STATIC, "", 10, 5, 75, 80, 0},
    {K::Icon, IDC_STATIC, "", 35, 15, 18, 20, 0, IDR_MAINFRAME},
    {K::Icon, IDC_STATIC, "", 35, 50, 18, 20, 0, IDI_TARNWICK},
    {K::LeftText, IDC_STATIC, "                  The Quenlar: Morvane", 90, 7, 138, 8, 0},
    {K::LeftText, IDC_STATIC, "            Fablor v2.0", 90, 17, 138, 10, 0},
    {K::LeftText, IDC_STATIC, "  32 bit Windows / Win95 / WinNT Version", 90, 27, 138, 8, 0},
    {K::LeftText, IDC_STATIC, "          Copyright \xA9 1996 Tarnwick Inc.", 90, 37, 138, 8, 0},
    {K::LeftText, IDC_STATIC, "               Tarnwick Incorporated", 90, 47, 138, 8, 0},
};

// The maker's family of episode guides, and its further product.
constexpr DialogControl s_otherProgramsControls[] = {
    {K::Icon, IDC_STATIC, "", 10, 10, 18, 20, 0, IDI_GUIDE_FAMILY},
    {K::Icon, IDC_STATIC, "", 10, 142, 18, 20, 0, IDI_FURTHER_PRODUCT},
    {K::DefPushButton, IDOK, "OK", 118, 176, 32, 14, WS_GROUP | WS_TABSTOP},
    {K::GroupBox, IDC_STATIC, " Fablor Episode Guides for Win 3.1 / Win95 / WinNT ", 40, 5,
     215, 115, 0},
    {K::LeftText, IDC_STATIC,
     "                             The Quenlar: Morvane Fablor", 50, 16, 200, 10, 0},
    {K::LeftText, IDC_STATIC,
     "                          The Quenlar: Tessaly Drift Fablor", 50, 26, 200, 10, 0},
    {K::LeftText, IDC_STATIC,
     "                      The Quenlar: Ardith Command Fablor", 50, 36, 200, 10, 0},
    {K::LeftText, IDC_STATIC,
     "                                 Halvren's Reach Fablor", 50, 46, 200, 10, 0},
    {K::LeftText, IDC_STATIC,
     "                             The Ossary Chronicles Fablor", 50, 56, 200, 10, 0},
    {K::LeftText, IDC_STATIC,
     "                                  Corvain Station Fablor", 50, 66, 200, 10, 0},
    {K::LeftText, IDC_STATIC,
     "                                     Marrowgate Fablor", 50, 76, 200, 10, 0},
    {K::LeftText, IDC_STATIC,
     "                               The Lantern of Ystel Fablor", 50, 86, 200, 10, 0},
    {K::LeftText, IDC_STATIC,
     "                                    Pellucid Nine Fablor", 50, 96, 200, 10, 0},
    {K::LeftText, IDC_STATIC,
     "                                        Vantorre Fablor", 50, 106, 200, 10, 0},
    {K::GroupBox, IDC_STATIC, " Also From Tarnwick: the Shelfwright Disk Catalogue ", 40, 132,
     215, 35, 0},
    {K::LeftText, IDC_STATIC, "            Shelfwright v1.2 Disk Catalogue for Win95 / WinNT",
     45, 147, 205, 10, 0},
};

// Identified by its name, with 0 in the place of the number; the templates below do the reverse,
// with a null name and a number. The control table is referred to and not copied, so it must
// remain a static array. The lowest control, the OK button, ends at 178 + 14 = 192 of the height
// of 199.
constexpr DialogTemplate s_search{
    "SEARCH", 0, "Morvane Fablor v2.0", 0, 0, 300, 199, "MS Sans Serif", 8,
    s_searchControls,
};

// The buttons end at 143 + 14 = 157 of the height of 164, and the right one at 168 + 50 = 218 of
// the width of 231, so the dialog has little room to shrink.
constexpr DialogTemplate s_tipOfDay{
    nullptr, 107, "Tip of the Day", 0, 0, 231, 164, "MS Sans Serif", 8,
    s_tipOfDayControls,
};

constexpr DialogTemplate s_aboutBox{
    nullptr, IDD_ABOUTBOX, "About the Win32 Fablor", 0, 0, 247, 97, "MS Sans Serif", 8,
    s_aboutBoxControls, DS_CENTER,
};

// The second group box ends at 132 + 35 = 167 and the OK button starts at 176, so another title in
// the list means moving the lower box, its icon, its text and the button, and raising the height
// of 198.
constexpr DialogTemplate s_otherPrograms{
    nullptr, IDD_OTHER_PROGRAMS, "Other Programs By Tarnwick Incorporated", 0, 0, 267, 198,
    "MS Sans Serif", 8, s_otherProgramsControls, DS_CENTER,
};

} // namespace

// The reference is to a constant with static storage, so a caller may keep it for the whole run
// and frees nothing.
const DialogTemplate& SearchTemplate()
{
    return s_search;
}

// The template carries initial text only; the tip itself has to be set through IDC_TIP_TEXT once
// the dialog exists.
const DialogTemplate& TipOfDayTemplate()
{
    return s_tipOfDay;
}

// Apart from the OK button its controls share IDC_STATIC, so none of them can be picked out by
// identifier; a text that is to change at run time needs an identifier of its own first.
const DialogTemplate& AboutBoxTemplate()
{
    return s_aboutBox;
}

// As in the About box, OK is the only control with its own identifier, and the list of titles is
// fixed text.
const DialogTemplate& OtherProgramsTemplate()
{
    return s_otherPrograms;
}
