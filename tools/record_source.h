// SPDX-License-Identifier: MIT
// The readable source of the guide's content (data/episodes.txt) and its checks against
// the catalogue. The format is described at the top of that file.
#pragma once

#include "guide/episode_record.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

struct SourceRecord
{
    int nRecordFileNumber = 0;
    int nLine = 0;  // of the block's header
    std::array<std::string, kEpisodeFieldCount> fields;  // Windows-1252 bytes
};

struct SourceError
{
    int nLine = 0;  // 0 for a fault of the source as a whole, such as a missing episode
    std::string strMessage;
};

struct RecordSource
{
    std::vector<SourceRecord> records;
    std::vector<SourceError> errors;  // by line, those of the whole source last
};

// Every fault is reported, not only the first; the records are usable only without errors.
RecordSource ParseRecordSource(std::string_view text);
