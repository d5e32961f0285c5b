// SPDX-License-Identifier: MIT
// A complete content source for the tool's tests: one block per catalogue entry, every
// line naming its record so that a test can edit exactly one of them.
#pragma once

#include "res/episode_catalogue.h"

#include <string>

inline std::string SampleFieldLine(const EpisodeEntry& entry, int nField)
{
    const std::string n = std::to_string(entry.nRecordFileNumber);
    switch (nField) {
    case 0: return "Episode:  #" + n;
    case 1: return "Title:    " + std::string(entry.pszTitle);
    case 2: return "AirDate:  Week " + n;
    case 3: return "Writer:   S\u00f8ren \u201c" + n + "\u201d";
    case 4: return "Director: Director " + n;
    case 5: return "Cast:     Cast of " + n;
    case 6: return "StarDate: " + n + ".5";
    default: return "Plot:     Plot " + n + " line " + std::to_string(nField - 6);
    }
}

// The Windows-1252 bytes that a sample line's value compiles to.
inline std::string SampleFieldBytes(const EpisodeEntry& entry, int nField)
{
    if (nField == 3)
        return "S\xf8ren \x93" + std::to_string(entry.nRecordFileNumber) + "\x94";
    const std::string line = SampleFieldLine(entry, nField);
    return line.substr(line.find_first_not_of(' ', line.find(':') + 1));
}

inline std::string SampleRecordSource()
{
    std::string text = "# Sample content\n";
    for (const EpisodeEntry& entry : EpisodeCatalogue()) {
        text += "\n[ep" + std::to_string(entry.nRecordFileNumber) + "]\n";
        for (int i = 0; i < 11; ++i)
            text += SampleFieldLine(entry, i) + "\n";
    }
    return text;
}
