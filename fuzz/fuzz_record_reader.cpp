// SPDX-License-Identifier: MIT
// The episode record reader: any bytes as a record file, read from the disk and from memory.
#include "fuzz/fuzz_check.h"
#include "guide/episode_record.h"

#include <variant>

#include <sys/stat.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The reader takes its path relative to the working folder.
    static const bool s_bReady = [] {
        FUZZ_CHECK(::chdir(FuzzFolder().c_str()) == 0);
        FUZZ_CHECK(::mkdir("zizi32dt", 0755) == 0 || errno == EEXIST);
        return true;
    }();
    (void)s_bReady;

    const std::string_view bytes = AsText(data, size);
    const EpisodeRecord fromMemory = EpisodeRecordFromBytes(bytes);
    for (const std::string& field : fromMemory.fields) {
        FUZZ_CHECK(field.size() <= std::size_t(kEpisodeFieldSize));
        FUZZ_CHECK(field.find('\0') == std::string::npos);
    }

    PutFile("zizi32dt/ep101.dat", bytes);
    const EpisodeRecordLoad load = LoadEpisodeRecord(101);
    const EpisodeRecord* pFromFile = std::get_if<EpisodeRecord>(&load);
    FUZZ_CHECK(pFromFile != nullptr);
    FUZZ_CHECK(pFromFile->fields == fromMemory.fields);
    return 0;
}
