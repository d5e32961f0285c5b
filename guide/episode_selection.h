// SPDX-License-Identifier: MIT
// The current episode: the last episode command run and its record file, for the run.
#pragma once

#include "res/episode_catalogue.h"

struct EpisodeSelection
{
    int nCommandId = static_cast<int>(kNoEpisodeCommand);
    int nRecordFileNumber = 0;

    void Select(const EpisodeEntry& entry)
    {
        nRecordFileNumber = entry.nRecordFileNumber;
        nCommandId = entry.nCommandId;
    }
};
