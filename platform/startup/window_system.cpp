// SPDX-License-Identifier: MIT
#include "platform/startup/window_system.h"

namespace {

// Treats null and empty values alike: a set pszPlatform silences the choice, and otherwise the
// list follows the displays offered, both giving "xcb;wayland" and X11 alone "xcb".
bool IsSet(const char* pszValue)
{
    return pszValue && *pszValue;
}

} // namespace

std::string ChooseToolkitPlatform(const SessionDisplays& session)
{
    if (IsSet(session.pszPlatform))
        return {};
    if (IsSet(session.pszX11))
        return IsSet(session.pszWayland) ? "xcb;wayland" : "xcb";
    return IsSet(session.pszWayland) ? "wayland" : "";
}

bool HasNoDisplay(const SessionDisplays& session)
{
    return !IsSet(session.pszPlatform) && !IsSet(session.pszX11) && !IsSet(session.pszWayland);
}
