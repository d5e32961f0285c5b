// SPDX-License-Identifier: MIT
// The constant catalogue of the guide's 41 episodes, and the menu labels and status-bar
// prompts made from it.
#pragma once

#include <cstdint>
#include <span>
#include <string>

inline constexpr unsigned kFirstEpisodeCommand = 1002;
inline constexpr unsigned kLastEpisodeCommand = 1042;
inline constexpr unsigned kFirstSeason2Command = 1021;
inline constexpr unsigned kNoEpisodeCommand = 1001;

struct EpisodeEntry
{
    std::uint16_t nCommandId;
    int nSeason;
    const char* pszProductionLabel;
    int nRecordFileNumber;
    const char* pszTitle;
    // Which character of the menu label (without its marker) carries the mnemonic.
    int nMnemonicIndex;
};

std::span<const EpisodeEntry> EpisodeCatalogue();

// The entry of an episode command; null for any other identifier.
const EpisodeEntry* FindEpisodeEntry(unsigned nCommandId);

// "#103 The Glass Tide" padded to 23 (season 1) or 28 (season 2) visible characters,
// with "&" before the mnemonic character.
std::string EpisodeMenuLabel(const EpisodeEntry& entry);

// The status-bar prompt: the label without its marker, padded to 23 or 27 characters;
// the opener's prompt has exactly one trailing blank.
std::string EpisodePrompt(const EpisodeEntry& entry);
