// SPDX-License-Identifier: MIT
// The record file of one episode: eleven 65-byte text fields read from
// zizi32dt/epN.dat relative to the working directory.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <variant>

inline constexpr int kEpisodeFieldCount = 11;
inline constexpr int kEpisodeFieldSize = 65;
inline constexpr int kEpisodeRecordSize = kEpisodeFieldCount * kEpisodeFieldSize;

// The field texts as the file holds them: 8-bit bytes, up to the field's first zero byte.
struct EpisodeRecord
{
    std::array<std::string, kEpisodeFieldCount> fields;
};

// The path that could not be read, in its backslash form ("zizi32dt\ep101.dat").
struct EpisodeRecordFailure
{
    std::string strPath;
};

using EpisodeRecordLoad = std::variant<EpisodeRecord, EpisodeRecordFailure>;

// "zizi32dt\epN.dat", the form the failure report shows.
std::string EpisodeRecordPath(int nRecordFileNumber);

// Opens the file read-only under an exclusive lock, never waiting; a missing file, a lock
// held elsewhere or a read error gives the failure.
EpisodeRecordLoad LoadEpisodeRecord(int nRecordFileNumber);

// The record that the first 715 bytes of a file give; a shorter file leaves the missing
// fields as they start (field 0 a single blank, the others empty).
EpisodeRecord EpisodeRecordFromBytes(std::string_view bytes);

// "File Read Error! Couldn't read file \zizi32dt\ep101.dat" (kFileReadErrorText)
std::string FileReadErrorText(const EpisodeRecordFailure& failure);
