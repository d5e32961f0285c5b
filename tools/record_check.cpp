// SPDX-License-Identifier: MIT
#include "tools/record_check.h"

#include "guide/episode_record.h"
#include "tools/record_fields.h"
#include "tools/windows1252.h"

#include <cstdio>
#include <optional>

namespace {

// The episode window draws fields as static text: "&&" shows one "&", and any other "&"
// hides itself and underlines what follows.
std::optional<std::size_t> FindLoneAmpersand(const std::string& field)
{
    // Steps over pairs from the left: "A && B & C" skips the pair at 2 and returns 7, and "&&&"
    // returns 2 because the first two pair up.
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '&')
            continue;
        if (i + 1 < field.size() && field[i + 1] == '&')
            ++i;
        else
            return i;
    }
    return std::nullopt;
}

} // namespace

std::vector<std::string> CheckRecordFile(const EpisodeEntry& entry, std::string_view bytes)
{
    std::vector<std::string> problems;
    // A wrong size does not end the check: the bytes are still decoded, so one run also lists the
    // title and field problems.
    if (bytes.size() != kEpisodeRecordSize)
        problems.push_back(std::to_string(bytes.size()) + " bytes instead of "
                           + std::to_string(kEpisodeRecordSize));

    const EpisodeRecord record = EpisodeRecordFromBytes(bytes);
    // The record holds Windows-1252, so the title is converted to UTF-8 first; the comparison is
    // exact, case and spaces included.
    const std::string title = Windows1252ToUtf8(record.fields[kTitleField]);
    if (title != entry.pszTitle)
        problems.push_back("title \"" + title + "\" differs from the catalogue's \""
                           + entry.pszTitle + "\"");

    for (std::size_t i = 0; i < record.fields.size(); ++i) {
        const std::string& field = record.fields[i];
        // Reports just the first undefined byte of a field, so another may appear once that one is
        // mended. Fields are numbered from 0 but bytes from 1: offset 4 prints as byte 5.
        if (const auto nOffset = FindUndefinedWindows1252Byte(field)) {
            char szProblem[96];
            // The cast to unsigned char keeps a high byte at two digits: where char is signed,
            // 0x81 would otherwise print as 0xFFFFFF81.
            std::snprintf(szProblem, sizeof szProblem,
                          "field %zu (%s) byte %zu is 0x%02X, undefined in Windows-1252", i,
                          kFieldKeys[i].data(), *nOffset + 1,
                          static_cast<unsigned char>(field[*nOffset]));
            problems.push_back(szProblem);
        }
        if (const auto nOffset = FindLoneAmpersand(field))
            problems.push_back("field " + std::to_string(i) + " (" + std::string(kFieldKeys[i])
                               + ") byte " + std::to_string(*nOffset + 1)
                               + " is a lone \"&\", shown as an underline; write \"and\" or "
                                 "\"&&\"");
    }
    return problems;
}
