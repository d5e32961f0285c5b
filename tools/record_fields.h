// SPDX-License-Identifier: MIT
// The eleven fields of a record file as the tool names them, and their 715-byte layout.
#pragma once

#include "guide/episode_record.h"

#include <array>
#include <string>
#include <string_view>

inline constexpr int kTitleField = 1;

// The keys of the content source, in field order; the plot takes four "Plot" lines.
inline constexpr std::array<std::string_view, kEpisodeFieldCount> kFieldKeys{
    "Episode", "Title", "AirDate", "Writer", "Director", "Cast", "StarDate",
    "Plot", "Plot", "Plot", "Plot",
};

// The labels that the episode window shows; the last three plot lines have none.
inline constexpr std::array<std::string_view, kEpisodeFieldCount> kFieldLabels{
    "Episode #:", "Title:", "AirDate:", "Writer:", "Director:", "Cast:", "StarDate:",
    "Plot:", "", "", "",
};

// Each field's bytes followed by zero bytes up to 65; every field must fit.
std::string EncodeRecordFile(const std::array<std::string, kEpisodeFieldCount>& fields);
