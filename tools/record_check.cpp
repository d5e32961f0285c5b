// SPDX-License-Identifier: MIT
#include "record_check.h"

#include "episode_record.h"
#include "record_fields.h"
#include "windows1252.h"

#include <cstdio>

std::vector<std::string> CheckRecordFile(const EpisodeEntry& entry, std::string_view bytes)
{
    std::vector<std::string> problems;
    if (bytes.size() != kEpisodeRecordSize)
        problems.push_back(std::to_string(bytes.size()) + " bytes instead of "
                           + std::to_string(kEpisodeRecordSize));

    const EpisodeRecord record = EpisodeRecordFromBytes(bytes);
    const std::string title = Windows1252ToUtf8(record.fields[kTitleField]);
    if (title != entry.pszTitle)
        problems.push_back("title \"" + title + "\" differs from the catalogue's \""
                           + entry.pszTitle + "\"");

    for (std::size_t i = 0; i < record.fields.size(); ++i) {
        const std::string& field = record.fields[i];
        if (const auto nOffset = FindUndefinedWindows1252Byte(field)) {
            char szProblem[96];
            std::snprintf(szProblem, sizeof szProblem,
                          "field %zu (%s) byte %zu is 0x%02X, undefined in Windows-1252", i,
                          kFieldKeys[i].data(), *nOffset + 1,
                          static_cast<unsigned char>(field[*nOffset]));
            problems.push_back(szProblem);
        }
    }
    return problems;
}
