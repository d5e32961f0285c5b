// SPDX-License-Identifier: MIT
#include "tools/record_fields.h"

// Lays out a record file by writing each value into an all-zero buffer, so padding needs no step.
std::string EncodeRecordFile(const std::array<std::string, kEpisodeFieldCount>& fields)
{
    std::string bytes(kEpisodeRecordSize, '\0');
    for (std::size_t i = 0; i < fields.size(); ++i)
        bytes.replace(i * kEpisodeFieldSize, fields[i].size(), fields[i]);
    return bytes;
}
