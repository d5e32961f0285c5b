// SPDX-License-Identifier: MIT
#include "platform/resources/dialog_labels.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

using Index = std::size_t;

bool IsText(const DialogControl& control)
{
    return control.kind == ControlKind::LeftText;
}

// A text with an identifier shows something the program fills in.
bool IsValue(const DialogControl& control)
{
    return IsText(control) && control.nID != IDC_STATIC;
}

// Shared edges count as inside: in a box with x 10 and cx 100, a control may end at exactly 110.
bool IsInside(const DialogControl& inner, const DialogControl& box)
{
    return inner.x >= box.x && inner.y >= box.y && inner.x + inner.cx <= box.x + box.cx
           && inner.y + inner.cy <= box.y + box.cy;
}

// Only the vertical extent is compared, so an icon left or right of the box qualifies at any
// distance, as long as its full height lies within the box's.
bool IsBeside(const DialogControl& icon, const DialogControl& box)
{
    return icon.y >= box.y && icon.y + icon.cy <= box.y + box.cy;
}

// Twice the vertical centre, which stays a whole number.
int CentreY(const DialogControl& control)
{
    return 2 * control.y + control.cy;
}

// The first matching box in template order wins, so of two nested boxes the one listed earlier is
// returned.
std::optional<Index> GroupHolding(std::span<const DialogControl> controls,
                                  const DialogControl& control)
{
    for (Index i = 0; i < controls.size(); ++i) {
        const DialogControl& box = controls[i];
        if (box.kind != ControlKind::GroupBox)
            continue;
        if (control.kind == ControlKind::Icon ? IsBeside(control, box) : IsInside(control, box))
            return i;
    }
    return std::nullopt;
}

// The caption of each value: the static text nearest to its left on its line; a value
// without one that stands right under another value continues it and shares its caption.
std::vector<std::optional<Index>> FindCaptions(std::span<const DialogControl> controls)
{
    std::vector<std::optional<Index>> captions(controls.size());
    std::vector<Index> values;
    for (Index v = 0; v < controls.size(); ++v) {
        if (!IsValue(controls[v]))
            continue;
        values.push_back(v);
        for (Index c = 0; c < controls.size(); ++c) {
            const DialogControl& caption = controls[c];
            // A line means exactly equal y: a text one unit higher or lower is no caption, nor is
            // one that starts at the value's own x.
            if (!IsText(caption) || caption.nID != IDC_STATIC || caption.y != controls[v].y
                || caption.x >= controls[v].x)
                continue;
            // The largest x wins: for a value at x 100 with texts at 10 and 60, the one at 60 is
            // kept.
            if (!captions[v] || controls[*captions[v]].x < caption.x)
                captions[v] = c;
        }
    }
    // Going from top to bottom lets a caption pass down a column: with values at y 20, 30 and 40
    // and a caption only for the first, 30 copies from 20 and then 40 from 30.
    std::stable_sort(values.begin(), values.end(),
                     [&](Index a, Index b) { return controls[a].y < controls[b].y; });
    for (const Index v : values) {
        if (captions[v])
            continue;
        std::optional<Index> above;
        for (const Index u : values) {
            // Since y ascends, the last match is the nearest value above in the same column.
            if (controls[u].x == controls[v].x && controls[u].y < controls[v].y)
                above = u;
        }
        if (above)
            captions[v] = captions[*above];
    }
    return captions;
}

} // namespace

// Three passes share bNamed, each taking only what the earlier ones left: captions first, then
// group boxes, then legends for the icons and texts still free. Their order decides which kind of
// name a control gets.
std::vector<ControlLabel> LabelControls(std::span<const DialogControl> controls)
{
    std::vector<ControlLabel> labels;
    std::vector<bool> bNamed(controls.size(), false);

    const std::vector<std::optional<Index>> captions = FindCaptions(controls);
    for (Index v = 0; v < controls.size(); ++v) {
        if (!captions[v])
            continue;
        labels.push_back({*captions[v], v, LabelKind::Caption});
        // The caption is marked as well, so that the later passes neither put it under a group box
        // nor use it as an icon's legend.
        bNamed[v] = bNamed[*captions[v]] = true;
    }

    std::vector<Index> freeIcons;
    for (Index i = 0; i < controls.size(); ++i) {
        const DialogControl& control = controls[i];
        const bool bIcon = control.kind == ControlKind::Icon;
        if ((!IsText(control) && !bIcon) || bNamed[i])
            continue;
        if (const std::optional<Index> group = GroupHolding(controls, control)) {
            labels.push_back({*group, i, LabelKind::Group});
            bNamed[i] = true;
        } else if (bIcon) {
            freeIcons.push_back(i);
        }
    }
    // Besides ending early, this keeps freeIcons non-empty for the min_element below, whose result
    // is dereferenced.
    if (freeIcons.empty())
        return labels;

    // Each free text names the icon nearest to it; an icon's nearest text comes first.
    struct Legend
    {
        Index nText;
        Index nIcon;
        int nDistance;
    };
    std::vector<Legend> legends;
    for (Index t = 0; t < controls.size(); ++t) {
        if (!IsText(controls[t]) || bNamed[t])
            continue;
        const auto distance = [&](Index icon) {
            // Both centres are doubled, so this is twice the real distance, which leaves
            // comparisons unchanged: centres at 14.5 and 20 give 11.
            return std::abs(CentreY(controls[icon]) - CentreY(controls[t]));
        };
        // On a tie min_element returns the first, so the icon earlier in the template takes the
        // text.
        const Index nearest = *std::min_element(
            freeIcons.begin(), freeIcons.end(),
            [&](Index a, Index b) { return distance(a) < distance(b); });
        legends.push_back({t, nearest, distance(nearest)});
    }
    // Grouped by icon, then by distance; the stable sort keeps template order among equally
    // distant texts of one icon.
    std::stable_sort(legends.begin(), legends.end(), [](const Legend& a, const Legend& b) {
        return a.nIcon != b.nIcon ? a.nIcon < b.nIcon : a.nDistance < b.nDistance;
    });
    for (const Legend& legend : legends)
        labels.push_back({legend.nText, legend.nIcon, LabelKind::Legend});
    return labels;
}
