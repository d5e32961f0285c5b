// SPDX-License-Identifier: MIT
#include "platform/system/current_time.h"

namespace {
// Holds one replacement for the clock, which AfxCurrentTime calls instead of std::time while it is
// set.
std::time_t (*s_pfnSource)() = nullptr;
}

std::time_t AfxCurrentTime()
{
    return s_pfnSource ? s_pfnSource() : std::time(nullptr);
}

void SetCurrentTimeSource(std::time_t (*pfnSource)())
{
    s_pfnSource = pfnSource;
}
