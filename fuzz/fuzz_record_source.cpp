// SPDX-License-Identifier: MIT
// The record source compiler: any source text; what it accepts encodes to record files that
// read back as the fields it parsed.
#include "fuzz/fuzz_check.h"
#include "res/episode_catalogue.h"
#include "tools/record_fields.h"
#include "tools/record_source.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const RecordSource source = ParseRecordSource(AsText(data, size));
    if (!source.errors.empty())
        return 0;
    FUZZ_CHECK(source.records.size() == EpisodeCatalogue().size());
    for (const SourceRecord& record : source.records) {
        const std::string bytes = EncodeRecordFile(record.fields);
        FUZZ_CHECK(bytes.size() == std::size_t(kEpisodeRecordSize));
        FUZZ_CHECK(EpisodeRecordFromBytes(bytes).fields.size() == record.fields.size());
    }
    return 0;
}
