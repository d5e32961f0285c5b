// SPDX-License-Identifier: MIT
// Numbers of the program's own resources and commands.
#pragma once

#include "platform/commands/afx_types.h"

// Resources of the document template and the frame.
inline constexpr UINT IDR_MAINFRAME = 128;
inline constexpr UINT IDR_CONTEXT_MENU = 102;

// Commands.
inline constexpr UINT ID_PREVIOUS_EPISODE = 501;
inline constexpr UINT ID_NEXT_EPISODE = 502;
inline constexpr UINT ID_PREVIOUS_SEASON = 503;
inline constexpr UINT ID_NEXT_SEASON = 504;
inline constexpr UINT ID_TIP_OF_THE_DAY = 108;
inline constexpr UINT ID_DISCLAIMER = 4002;
inline constexpr UINT ID_MORE_INFO = 4003;
inline constexpr UINT ID_OTHER_PROGRAMS = 4004;

// Status-bar clock panes; also the numbers of their initial texts.
inline constexpr UINT ID_PANE_DATE = 104;
inline constexpr UINT ID_PANE_TIME = 105;

// Tip of the Day strings.
inline constexpr UINT IDS_TIP_HEADING = 110;
inline constexpr UINT IDS_TIPS_FILE_MISSING = 111;
inline constexpr UINT IDS_TIPS_FILE_TROUBLE = 112;
inline constexpr UINT IDS_TIPS_FILE_EMPTY = 113;

// Controls of the episode window ("SEARCH"), one text per record field; the first three
// hold the template's hint until a record is read.
inline constexpr UINT IDC_EPISODE_NUMBER = 3002;
inline constexpr UINT IDC_TITLE = 3001;
inline constexpr UINT IDC_AIRDATE = 3003;
inline constexpr UINT IDC_DIRECTOR = 3004;
inline constexpr UINT IDC_WRITER = 3005;
inline constexpr UINT IDC_CAST = 3006;
inline constexpr UINT IDC_STARDATE = 3007;
inline constexpr UINT IDC_PLOT1 = 3008;
inline constexpr UINT IDC_PLOT2 = 3009;
inline constexpr UINT IDC_PLOT3 = 3010;
inline constexpr UINT IDC_PLOT4 = 3011;

// Controls of the Tip of the Day dialog (107).
inline constexpr UINT IDC_TIP_PANEL = 3000;
inline constexpr UINT IDC_NEXT_TIP = 3001;
inline constexpr UINT IDC_SHOW_AT_STARTUP = 3002;
inline constexpr UINT IDC_TIP_TEXT = 3003;

// Dialog templates of the information commands.
inline constexpr UINT IDD_ABOUTBOX = 100;
inline constexpr UINT IDD_OTHER_PROGRAMS = 101;

// Pictures: the splash's title card and the icons (the program's own is IDR_MAINFRAME).
inline constexpr UINT IDB_SPLASH = 103;
inline constexpr UINT IDB_TIP_PICTURE = 106;
inline constexpr UINT IDI_TARNWICK = 129;
inline constexpr UINT IDI_FURTHER_PRODUCT = 130;
inline constexpr UINT IDI_GUIDE_FAMILY = 135;
