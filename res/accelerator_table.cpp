// SPDX-License-Identifier: MIT
#include "res/program_tables.h"

#include "res/resource_ids.h"

namespace {

// Supplies the program's shortcuts as one constant table, with function keys for the help,
// information and exit commands and letter keys for the view and episode commands, handed out as a
// view that stays valid for the whole run.
constexpr unsigned F(unsigned n)
{
    // Function key codes are consecutive and n counts from 1, so F(4) is VK_F1 + 3.
    return VK_F1 + n - 1;
}

constexpr AcceleratorDef s_accelerators[] = {
    {F(1), false, false, ID_HELP},
    {F(4), false, false, ID_DISCLAIMER},
    {F(5), false, false, ID_MORE_INFO},
    {F(6), false, false, ID_APP_ABOUT},
    {F(7), false, false, ID_OTHER_PROGRAMS},
    {F(8), false, false, ID_TIP_OF_THE_DAY},
    {F(9), false, false, ID_APP_EXIT},
    {'T', true, true, ID_VIEW_TOOLBAR},
    {'S', true, true, ID_VIEW_STATUS_BAR},
    {'L', true, true, ID_PREVIOUS_EPISODE},
    {'R', true, true, ID_NEXT_EPISODE},
    {'U', true, true, ID_PREVIOUS_SEASON},
    {'D', true, true, ID_NEXT_SEASON},
};

} // namespace

std::span<const AcceleratorDef> CProgramTables::Accelerators() const
{
    return s_accelerators;
}
