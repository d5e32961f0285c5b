// SPDX-License-Identifier: MIT
// The status-bar clock's texts.
#pragma once

#include <ctime>
#include <string>

inline constexpr char kClockDateFormat[] = "%x";  // 02/05/96
inline constexpr char kClockTimeFormat[] = "%X";  // 21:05:07

// The local time t formatted in the "C" locale, whatever locale the process has; empty
// when the time cannot be converted.
std::string FormatClockText(std::time_t t, const char* pszFormat);
