// SPDX-License-Identifier: MIT
// The form of a dialog template: every control with its identifier, rectangle and initial
// text, in dialog units, as the dialog class builds them. The program's resources hold
// the templates themselves.
#pragma once

#include "platform/commands/afx_types.h"

#include <span>

// The identifier of controls that nothing looks up (labels, group boxes, frames).
inline constexpr UINT IDC_STATIC = 0xFFFF;

// Control flags: a control that begins a group (the arrow keys move within a group), and
// one that the Tab key stops at.
inline constexpr unsigned WS_GROUP = 0x00020000;
inline constexpr unsigned WS_TABSTOP = 0x00010000;

// Dialog style: centred on the work area of the owner's screen, wherever the owner is.
inline constexpr unsigned DS_CENTER = 0x0800;

enum class ControlKind
{
    DefPushButton,  // pressed by Enter unless another push button has the focus
    PushButton,
    GroupBox,       // caption over a frame, blanks kept
    LeftText,       // static text, left-aligned, word-wrapping, "&" marks a mnemonic
    AutoCheckBox,   // toggles itself when clicked
    BlackFrame,     // static rectangle outline
    Picture,        // static rectangle that draws nothing; marks an area for the owner
    Icon,           // static icon (nImageID) at the rectangle's top left, at the icon's size
};

struct DialogControl
{
    ControlKind kind;
    UINT nID;
    const char* pszText;    // 8-bit Windows-1252
    int x, y, cx, cy;
    unsigned nFlags;
    UINT nImageID = 0;      // the icon of an Icon control
};

struct DialogTemplate
{
    const char* pszName;    // null for a template known by number
    UINT nID;               // 0 for a template known by name
    const char* pszCaption; // 8-bit Windows-1252
    int x, y, cx, cy;       // a position of (0, 0) in a modal dialog asks for centring
    const char* pszFontFace;
    int nPointSize;
    std::span<const DialogControl> controls;    // template order: tab and drawing order
    unsigned nStyle = 0;    // DS_ flags
};
