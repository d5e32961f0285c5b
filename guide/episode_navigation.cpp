// SPDX-License-Identifier: MIT
#include "guide/episode_navigation.h"

#include "res/episode_catalogue.h"

namespace {
constexpr int kFirst = static_cast<int>(kFirstEpisodeCommand);
constexpr int kLast = static_cast<int>(kLastEpisodeCommand);
constexpr int kSeason2 = static_cast<int>(kFirstSeason2Command);
} // namespace

int NextEpisodeCommand(int nCurrent)
{
    const int next = nCurrent + 1;
    return next > kLast ? kFirst : next;
}

int PreviousEpisodeCommand(int nCurrent)
{
    const int previous = nCurrent - 1;
    return previous < kFirst ? kLast : previous;
}

int OtherSeasonCommand(int nCurrent)
{
    // Before any episode the selection counts as the first one, so both commands lead
    // to season 2.
    const int current = nCurrent < kFirst ? kFirst : nCurrent;
    return current < kSeason2 ? kSeason2 : kFirst;
}
