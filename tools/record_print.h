// SPDX-License-Identifier: MIT
// A record as readable text: one line per field, labelled as the episode window does.
#pragma once

#include "guide/episode_record.h"

#include <string>

// UTF-8 text; a byte that Windows-1252 leaves undefined shows as U+FFFD.
std::string FormatRecord(const EpisodeRecord& record);
