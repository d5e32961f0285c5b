// SPDX-License-Identifier: MIT
// The current time as seconds since 1970; tests may set where it comes from.
#pragma once

#include <ctime>

std::time_t AfxCurrentTime();

// A null source restores the system clock.
void SetCurrentTimeSource(std::time_t (*pfnSource)());
