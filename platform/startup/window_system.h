// SPDX-License-Identifier: MIT
// Which of the desktop's window systems the toolkit opens its windows on.
#pragma once

#include <string>

// What the session offers, from the environment (null or empty: not set).
struct SessionDisplays
{
    const char* pszPlatform = nullptr;  // QT_QPA_PLATFORM, the user's own choice
    const char* pszX11 = nullptr;       // DISPLAY
    const char* pszWayland = nullptr;   // WAYLAND_DISPLAY
};

// The platform list to hand the toolkit, or empty to leave its choice to the user's
// QT_QPA_PLATFORM. X comes first wherever it is offered: our windows stand where they are
// put, which a Wayland client cannot ask for; Wayland stays as the fallback.
std::string ChooseToolkitPlatform(const SessionDisplays& session);

// True when nothing at all names a window system to open windows on.
bool HasNoDisplay(const SessionDisplays& session);
