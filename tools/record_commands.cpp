// SPDX-License-Identifier: MIT
#include "tools/record_commands.h"

#include "platform/system/atomic_file.h"
#include "res/episode_catalogue.h"
#include "tools/record_check.h"
#include "tools/record_fields.h"
#include "tools/record_print.h"
#include "tools/record_source.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Carries out the compile, print and check commands, each returning 0 for success and 1 for
// failure, which main passes on as the exit status. All three load their input through
// ReadWholeFile. Compile parses a source text and writes one record file per record; check walks
// the catalogue and looks for files of the same names.
std::optional<std::string> ReadWholeFile(const fs::path& path)
{
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::ostringstream bytes;
    // An empty file sets the fail bit on the string stream, which is not tested, so it gives an
    // empty string and not nullopt.
    bytes << file.rdbuf();
    if (file.bad())
        return std::nullopt;
    return std::move(bytes).str();
}

// Compile and check both take names from here, so they agree on them: 7 gives "ep7.dat", without
// padding.
std::string RecordFileName(int nRecordFileNumber)
{
    return "ep" + std::to_string(nRecordFileNumber) + ".dat";
}

} // namespace

int RunCompile(const fs::path& source, const fs::path& outDir, std::ostream& err)
{
    const std::optional<std::string> text = ReadWholeFile(source);
    if (!text) {
        err << source.string() << ": cannot be read\n";
        return 1;
    }
    const RecordSource parsed = ParseRecordSource(*text);
    for (const SourceError& error : parsed.errors) {
        err << source.string();
        // An error without a line number leaves that part out: "source: message" in place of
        // "source:12: message".
        if (error.nLine > 0)
            err << ':' << error.nLine;
        err << ": " << error.strMessage << '\n';
    }
    // Every error has been printed by now, and stopping here leaves the output folder untouched.
    if (!parsed.errors.empty())
        return 1;

    std::error_code ec;
    fs::create_directories(outDir, ec);
    if (ec) {
        err << outDir.string() << ": " << ec.message() << '\n';
        return 1;
    }
    // All records are encoded before the single ReplaceFiles call, so nothing is written while
    // some are still being prepared.
    std::vector<FileReplacement> files;
    for (const SourceRecord& record : parsed.records) {
        const fs::path target = outDir / RecordFileName(record.nRecordFileNumber);
        files.push_back({target.string(), EncodeRecordFile(record.fields)});
    }
    std::string strError;
    if (!ReplaceFiles(files, &strError)) {
        err << strError << '\n';
        return 1;
    }
    return 0;
}

int RunPrint(const fs::path& file, std::ostream& out, std::ostream& err)
{
    const std::optional<std::string> bytes = ReadWholeFile(file);
    if (!bytes) {
        err << file.string() << ": cannot be read\n";
        return 1;
    }
    // The size is not tested here; that is left to the check command.
    out << FormatRecord(EpisodeRecordFromBytes(*bytes));
    return 0;
}

int RunCheck(const fs::path& dir, std::ostream& err)
{
    if (!fs::is_directory(dir)) {
        err << dir.string() << ": not a folder\n";
        return 1;
    }
    int nProblems = 0;
    // The catalogue drives the loop, so other files in the folder go unnoticed. A folder bearing a
    // record's name exists but is no regular file, and is reported as "cannot be read".
    for (const EpisodeEntry& entry : EpisodeCatalogue()) {
        const fs::path path = dir / RecordFileName(entry.nRecordFileNumber);
        std::vector<std::string> problems;
        if (const std::optional<std::string> bytes = ReadWholeFile(path))
            problems = CheckRecordFile(entry, *bytes);
        else
            problems.push_back(fs::exists(path) ? "cannot be read" : "missing");
        for (const std::string& problem : problems)
            err << path.string() << ": " << problem << '\n';
        nProblems += static_cast<int>(problems.size());
    }
    // Decided after the last entry, so one run lists the problems of every record.
    return nProblems == 0 ? 0 : 1;
}
