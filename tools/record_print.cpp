// SPDX-License-Identifier: MIT
#include "tools/record_print.h"

#include "tools/record_fields.h"
#include "tools/windows1252.h"

// Pads each label to eleven columns before the converted value, so that values line up; an empty
// label leaves eleven blanks.
std::string FormatRecord(const EpisodeRecord& record)
{
    constexpr std::size_t kLabelWidth = 11;
    std::string text;
    for (std::size_t i = 0; i < record.fields.size(); ++i) {
        std::string line(kFieldLabels[i]);
        line.resize(kLabelWidth, ' ');
        text += line + Windows1252ToUtf8(record.fields[i]) + '\n';
    }
    return text;
}
