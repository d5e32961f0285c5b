// SPDX-License-Identifier: MIT
// The main frame's accelerator table: virtual-key shortcuts, read from the resource tables
// that the program hands in (resource_tables.h).
#pragma once

#include <span>

// Virtual-key codes used by the table.
inline constexpr unsigned VK_F1 = 0x70;
inline constexpr unsigned VK_F10 = 0x79;

struct AcceleratorDef
{
    unsigned nVirtKey;   // 'T' or VK_F1 + n
    bool bControl;
    bool bNoInvert;      // does not highlight a menu
    unsigned nCommand;
};

// The table handed in; empty when none was.
std::span<const AcceleratorDef> AcceleratorTable();

// The command for a key with the Control state, or 0.
inline unsigned FindAccelerator(unsigned nVirtKey, bool bControl)
{
    for (const AcceleratorDef& accel : AcceleratorTable())
        if (accel.nVirtKey == nVirtKey && accel.bControl == bControl)
            return accel.nCommand;
    return 0;
}
