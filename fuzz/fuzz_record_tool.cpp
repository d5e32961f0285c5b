// SPDX-License-Identifier: MIT
// The record tool's print and check over any file in a record's place: print always shows
// the record's fields under their labels in UTF-8, and check reports each problem of that
// file and every record missing beside it, with a status that says whether it found any.
#include "fuzz/fuzz_check.h"
#include "platform/text/utf8.h"
#include "res/episode_catalogue.h"
#include "tools/record_check.h"
#include "tools/record_commands.h"
#include "tools/record_fields.h"
#include "tools/record_print.h"
#include "tools/windows1252.h"

#include <span>
#include <sstream>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// One folder holds every record sound, the other only the fuzzed file: reading 41 files a
// run would slow the fuzzer thirtyfold for nothing that one file does not show.
std::string RecordPath(const std::string& strFolder, const EpisodeEntry& entry)
{
    return strFolder + "/ep" + std::to_string(entry.nRecordFileNumber) + ".dat";
}

// A file that check finds sound: the catalogue's title, every other field empty.
std::string SoundRecord(const EpisodeEntry& entry)
{
    std::array<std::string, kEpisodeFieldCount> fields;
    fields[kTitleField] = Utf8ToWindows1252(entry.pszTitle).strText;
    return EncodeRecordFile(fields);
}

bool IsUtf8(std::string_view text)
{
    for (std::size_t nOffset = 0; nOffset < text.size();) {
        const Utf8Char c = DecodeUtf8At(text, nOffset);
        if (!c.codePoint)
            return false;
        nOffset += c.nLength;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string s_folder = [] {
        const std::string sound = FuzzFolder() + "/sound";
        const std::string alone = FuzzFolder() + "/alone";
        FUZZ_CHECK(::mkdir(sound.c_str(), 0755) == 0 && ::mkdir(alone.c_str(), 0755) == 0);
        for (const EpisodeEntry& entry : EpisodeCatalogue())
            PutFile(RecordPath(sound, entry), SoundRecord(entry));
        std::ostringstream err;
        FUZZ_CHECK(RunCheck(sound, err) == 0 && err.str().empty());
        return alone;
    }();

    // The file takes the place of one record, which one chosen by its size.
    const std::span<const EpisodeEntry> catalogue = EpisodeCatalogue();
    const EpisodeEntry& entry = catalogue[size % catalogue.size()];
    const std::string path = RecordPath(s_folder, entry);
    const std::string_view bytes = AsText(data, size);
    PutFile(path, bytes);

    std::ostringstream out;
    std::ostringstream err;
    FUZZ_CHECK(RunPrint(path, out, err) == 0 && err.str().empty());
    FUZZ_CHECK(IsUtf8(out.str()));
    FUZZ_CHECK(out.str() == FormatRecord(EpisodeRecordFromBytes(bytes)));
    std::ostringstream report;
    const int nStatus = RunCheck(s_folder, report);
    std::string expected;
    for (const EpisodeEntry& other : catalogue) {
        const std::string otherPath = RecordPath(s_folder, other);
        if (&other != &entry) {
            expected += otherPath + ": missing\n";
            continue;
        }
        for (const std::string& problem : CheckRecordFile(entry, bytes))
            expected += path + ": " + problem + "\n";
    }
    FUZZ_CHECK(report.str() == expected);
    FUZZ_CHECK(nStatus == 1);

    FUZZ_CHECK(::unlink(path.c_str()) == 0);
    return 0;
}
