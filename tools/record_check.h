// SPDX-License-Identifier: MIT
// What is wrong with one record file, judged against its catalogue entry.
#pragma once

#include "res/episode_catalogue.h"

#include <string>
#include <string_view>
#include <vector>

// The whole file's bytes in; one message per problem out, none for a sound file.
std::vector<std::string> CheckRecordFile(const EpisodeEntry& entry, std::string_view bytes);
