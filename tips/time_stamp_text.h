// SPDX-License-Identifier: MIT
// The time stamp text that tells one tips file from another: its birth time in local time,
// in the 24-character form "Tue Mar 05 14:07:09 1996".
#pragma once

#include <cstdint>
#include <string>

// English names whatever the process locale; empty when the time cannot be converted.
std::string FormatTimeStampText(std::int64_t nSeconds);

// The birth time of the open file, or its last-write time where the file system keeps no
// birth time. Empty when neither can be had: an empty stored text then matches it, so such
// a file starts over once, and afterwards keeps its place.
std::string FileTimeStampText(int fd);
