// SPDX-License-Identifier: MIT
// Which controls of a dialog template name which, for a screen reader, found from where
// they stand: a value is named by its caption, a text in a group box and an icon beside one
// by the box, and the free texts of a dialog with icons by the icon they stand nearest.
#pragma once

#include "platform/resources/dialog_template.h"

#include <cstddef>
#include <span>
#include <vector>

enum class LabelKind
{
    Caption,    // a value's caption: the value is read right after it
    Group,      // a group box's caption, over what stands in the box or beside it
    Legend,     // a free text beside an icon
};

// Control nLabel names control nControl; both are indices into the template.
struct ControlLabel
{
    std::size_t nLabel;
    std::size_t nControl;
    LabelKind kind;

    bool operator==(const ControlLabel&) const = default;
};

// Every naming in the template, each control's labels nearest first.
std::vector<ControlLabel> LabelControls(std::span<const DialogControl> controls);
