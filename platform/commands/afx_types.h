// SPDX-License-Identifier: MIT
// Identifiers and flag values that the program's tables share with the platform layer.
#pragma once

#include <cstdint>

using UINT = unsigned int;
using DWORD = std::uint32_t;

// Dialog and message-box results.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// Message-box types: buttons in the low nibble, icon in the next.
inline constexpr UINT MB_OK = 0x00;
inline constexpr UINT MB_YESNO = 0x04;
inline constexpr UINT MB_ICONHAND = 0x10;
inline constexpr UINT MB_ICONQUESTION = 0x20;
inline constexpr UINT MB_ICONEXCLAMATION = 0x30;
inline constexpr UINT MB_ICONASTERISK = 0x40;
inline constexpr UINT MB_TYPEMASK = 0x0F;
inline constexpr UINT MB_ICONMASK = 0xF0;

// Standard command identifiers.
inline constexpr UINT ID_SEPARATOR = 0;
inline constexpr UINT ID_APP_ABOUT = 57664;
inline constexpr UINT ID_APP_EXIT = 57665;
inline constexpr UINT ID_HELP = 57670;
inline constexpr UINT ID_VIEW_TOOLBAR = 59392;
inline constexpr UINT ID_VIEW_STATUS_BAR = 59393;
inline constexpr UINT ID_INDICATOR_CAPS = 59137;
inline constexpr UINT ID_INDICATOR_NUM = 59138;
inline constexpr UINT ID_INDICATOR_SCRL = 59139;

// Child identifiers of the frame's bars.
inline constexpr UINT AFX_IDW_TOOLBAR = 59392;
inline constexpr UINT AFX_IDW_STATUS_BAR = 59393;

// Standard strings.
inline constexpr UINT AFX_IDS_APP_TITLE = 57344;
inline constexpr UINT AFX_IDS_IDLEMESSAGE = 57345;
inline constexpr UINT AFX_IDS_UNTITLED = 61443;
inline constexpr UINT AFX_IDP_FAILED_TO_OPEN_DOC = 61697;
inline constexpr UINT AFX_IDP_FAILED_TO_CREATE_DOC = 61700;
inline constexpr UINT AFX_IDP_FAILED_TO_LAUNCH_HELP = 61703;

// Help contexts: a command's prompt, a resource (dialog template or frame), a message
// box's prompt string; each base plus the identifier.
inline constexpr DWORD HID_BASE_COMMAND = 0x10000;
inline constexpr DWORD HID_BASE_RESOURCE = 0x20000;
inline constexpr DWORD HID_BASE_PROMPT = 0x30000;

// Help engine requests: open help at a context number, close this program's help.
inline constexpr UINT HELP_CONTEXT = 1;
inline constexpr UINT HELP_QUIT = 2;
