// SPDX-License-Identifier: MIT
// The episode a navigation command moves to, from the current command identifier.
#pragma once

int NextEpisodeCommand(int nCurrent);
int PreviousEpisodeCommand(int nCurrent);
// Both season commands go to the first episode of the other season.
int OtherSeasonCommand(int nCurrent);
