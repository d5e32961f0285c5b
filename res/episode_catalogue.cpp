// SPDX-License-Identifier: MIT
#include "res/episode_catalogue.h"

#include <array>
#include <cstring>

namespace {

// Labels are "#NNN " (or "#101/102 ") and the title; the mnemonic index counts from the
// label's start: 3 is the last digit of "#103", 7 that of "#101/102", 5 a title's first
// letter.
constexpr std::array<EpisodeEntry, 41> s_catalogue{{
    {1002, 1, "#101/102", 101, "First Harbor", 7},
    {1003, 1, "#103", 103, "The Glass Tide", 3},
    {1004, 1, "#104", 104, "Lantern Drift", 3},
    {1005, 1, "#105", 105, "Ashes of Veyra", 3},
    {1006, 1, "#106", 106, "Quiet Meridian", 3},
    {1007, 1, "#107", 107, "The Salt Choir", 3},
    {1008, 1, "#108", 108, "Cold Orbit", 3},
    {1009, 1, "#109", 109, "Hollow Beacon", 3},
    {1010, 1, "#110", 110, "Tessera", 3},
    {1011, 1, "#111", 111, "The Long Watch", 3},
    {1012, 1, "#112", 112, "Brine and Iron", 5},
    {1013, 1, "#113", 113, "Cartographers", 5},
    {1014, 1, "#114", 114, "Driftwood Oath", 5},
    {1015, 1, "#115", 115, "Echo Protocol", 5},
    {1016, 1, "#116", 116, "Foundry Nine", 5},
    {1017, 1, "#117", 117, "Greywater", 5},
    {1018, 1, "#118", 118, "Harrow's Gate", 5},
    {1019, 1, "#119", 119, "Isle of Wires", 5},
    {1020, 1, "#120", 120, "Journey's Ember", 5},
    {1021, 2, "#121", 201, "The Tidewright", 3},
    {1022, 2, "#122", 202, "Sundered Accord", 3},
    {1023, 2, "#123", 203, "A Lamp for Ostrel", 3},
    {1024, 2, "#124", 204, "The Copper Envoy", 3},
    {1025, 2, "#125", 205, "Nightglass", 3},
    {1026, 2, "#126", 206, "Wardens of Pell", 3},
    {1027, 2, "#127", 207, "Riverless", 3},
    {1028, 2, "#128", 208, "The Ninth Lantern", 3},
    {1029, 2, "#129", 209, "Shoal of Stars", 3},
    {1030, 2, "#130", 210, "The Vanishing Key", 3},
    {1031, 2, "#131", 211, "Kestrel Rising", 5},
    {1032, 2, "#132", 212, "Lowlight", 5},
    {1033, 2, "#133", 213, "Mirrors of Anselt", 5},
    {1034, 2, "#134", 214, "North of Nowhere", 5},
    {1035, 2, "#135", 215, "Orrery", 5},
    {1036, 2, "#136", 216, "Pale Horizon", 5},
    {1037, 2, "#137", 217, "Quarantine Bell", 5},
    {1038, 2, "#138", 218, "Rust and Radiance", 5},
    {1039, 2, "#139", 219, "Silent Tenders", 5},
    {1040, 2, "#140", 220, "Tollgate", 5},
    {1041, 2, "#141", 221, "Undertow", 5},
    {1042, 2, "#142", 222, "Vigil's End", 5},
}};

// Indexed by season, 1 or 2; slot 0 only fills the place before them. Another season needs a new
// slot in both tables.
constexpr std::size_t kMenuWidth[] = {0, 23, 28};
// Prompts of season 2 are one character narrower than its menu labels.
constexpr std::size_t kPromptWidth[] = {0, 23, 27};

// Both the menu label and the prompt start from this string, and the mnemonic index counts its
// characters.
std::string PlainLabel(const EpisodeEntry& entry)
{
    return std::string(entry.pszProductionLabel) + ' ' + entry.pszTitle;
}

// Only ever lengthens: "#110 Tessera" has 12 characters and gains 11 blanks to reach 23, while a
// text already wide enough is returned uncut.
std::string PadTo(std::string text, std::size_t width)
{
    if (text.size() < width)
        text.append(width - text.size(), ' ');
    return text;
}

} // namespace

std::span<const EpisodeEntry> EpisodeCatalogue()
{
    return s_catalogue;
}

const EpisodeEntry* FindEpisodeEntry(unsigned nCommandId)
{
    // Checked before the subtraction below, which would wrap round for a smaller identifier.
    if (nCommandId < kFirstEpisodeCommand || nCommandId > kLastEpisodeCommand)
        return nullptr;
    // The offset is the index, so entries must stay in command order without gaps: 1021 - 1002 =
    // 19 is "#121".
    return &s_catalogue[nCommandId - kFirstEpisodeCommand];
}

std::string EpisodeMenuLabel(const EpisodeEntry& entry)
{
    // Padded before the marker goes in, so the width counts visible characters and the result is
    // one longer.
    std::string label = PadTo(PlainLabel(entry), kMenuWidth[entry.nSeason]);
    // Index 3 turns "#103" into "#10&3"; index 5 puts the marker before the title, as in "#131
    // &Kestrel Rising".
    label.insert(static_cast<std::size_t>(entry.nMnemonicIndex), 1, '&');
    return label;
}

std::string EpisodePrompt(const EpisodeEntry& entry)
{
    // The opener has 21 characters and gets one blank, making 22, where padding would make 23.
    if (entry.nCommandId == kFirstEpisodeCommand)
        return PlainLabel(entry) + ' ';
    return PadTo(PlainLabel(entry), kPromptWidth[entry.nSeason]);
}
