// SPDX-License-Identifier: MIT
// Reading tips against plain line reading of the same file, and the bounded search through a
// large file that holds no tip.
#include "bench/fixture_folder.h"
#include "platform/resources/string_table.h"
#include "platform/settings/profile_file.h"
#include "res/program_tables.h"
#include "res/resource_ids.h"
#include "tips/tips_file.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Writes two fixture files on first use and times four ways through them. Three benchmarks go
// through the same file of 100,000 tip lines, with CTipsFile, fgets and getline, and count items
// and bytes alike, so their rates compare directly. The fourth opens a 50 MiB file of comment
// lines through CTipsFile and compares the text it gets with the no-tips string. Both files lie in
// one temporary folder that the benchmarks share.
constexpr int kTipLines = 100000;
constexpr std::size_t kCommentBytes = 50u * 1024 * 1024;

CFixtureFolder& Folder()
{
    static CFixtureFolder s_folder(
        (std::filesystem::temp_directory_path() / "bench_tips_XXXXXX").string());
    return s_folder;
}

// Tip lines of a realistic length, 60 to 160 bytes, varied so that no length repeats evenly.
const std::string& ManyTipsFile()
{
    // The lambda runs once, however many benchmarks ask for the path, and its stream closes on
    // return, so the file is complete before its size is taken.
    static const std::string s_path = [] {
        const std::string path = Folder().File("many_tips.txt");
        std::ofstream out(path, std::ios::binary);
        for (int i = 0; i < kTipLines; ++i)
        {
            std::string line = "Tip " + std::to_string(i) + ": press Ctrl+R for the next episode";
            // Adds 20 to 119 bytes: i = 3 gives 111 % 100 = 11, so 31. As 37 and 100 share no
            // factor, all 100 lengths come up before the cycle repeats.
            line.append(std::size_t(20 + (i * 37) % 100), 'x');
            out << line << '\n';
        }
        return path;
    }();
    return s_path;
}

const std::string& CommentsOnlyFile()
{
    static const std::string s_path = [] {
        const std::string path = Folder().File("comments_only.txt");
        std::ofstream out(path, std::ios::binary);
        const std::string line = "; a comment line that holds no tip, only words to skip over\n";
        // Whole lines are written, so the file ends just past the limit: at 60 bytes a line,
        // 873,814 lines make 52,428,840 bytes, 40 over.
        for (std::size_t written = 0; written < kCommentBytes; written += line.size())
            out << line;
        return path;
    }();
    return s_path;
}

void BM_ReadNextTip(benchmark::State& state)
{
    CProfileFile profile(Folder().File("read.INI"));
    CTipsFile tips(profile, [](UINT) {}, ManyTipsFile());
    std::string text;
    // Opened before the loop, so the time covers ReadNextTip alone.
    tips.OpenTipsFile(text);
    for (auto _ : state)
    {
        for (int i = 0; i < kTipLines; ++i)
        {
            tips.ReadNextTip(text);
            benchmark::DoNotOptimize(text.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * kTipLines);
    state.SetBytesProcessed(state.iterations()
                            * std::int64_t(std::filesystem::file_size(ManyTipsFile())));
}
BENCHMARK(BM_ReadNextTip)->Unit(benchmark::kMillisecond);

void BM_Fgets(benchmark::State& state)
{
    std::FILE* file = std::fopen(ManyTipsFile().c_str(), "r");
    // Longer than the longest tip line, so each fgets call takes one whole line and the item count
    // holds.
    char line[1000];
    for (auto _ : state)
    {
        std::rewind(file);
        while (std::fgets(line, sizeof line, file) != nullptr)
            benchmark::DoNotOptimize(line);
    }
    std::fclose(file);
    state.SetItemsProcessed(state.iterations() * kTipLines);
    state.SetBytesProcessed(state.iterations()
                            * std::int64_t(std::filesystem::file_size(ManyTipsFile())));
}
BENCHMARK(BM_Fgets)->Unit(benchmark::kMillisecond);

void BM_Getline(benchmark::State& state)
{
    std::ifstream in(ManyTipsFile(), std::ios::binary);
    std::string line;
    for (auto _ : state)
    {
        // The getline that ended the last pass left failbit set; seekg would fail with it, and
        // later iterations would read nothing.
        in.clear();
        in.seekg(0);
        while (std::getline(in, line))
            benchmark::DoNotOptimize(line.data());
    }
    state.SetItemsProcessed(state.iterations() * kTipLines);
    state.SetBytesProcessed(state.iterations()
                            * std::int64_t(std::filesystem::file_size(ManyTipsFile())));
}
BENCHMARK(BM_Getline)->Unit(benchmark::kMillisecond);

// A whole run of the dialog's opening over a file without a tip: it has to end after one
// pass with the no-tips text ("ended" is 1 when it did).
void BM_NoTipSearch(benchmark::State& state)
{
    AfxSetResourceTables(&ProgramTables());
    CProfileFile profile(Folder().File("search.INI"));
    const std::string noTips = LoadResString(IDS_TIPS_FILE_EMPTY);
    bool bEnded = true;
    for (auto _ : state)
    {
        CTipsFile tips(profile, [](UINT) {}, CommentsOnlyFile());
        std::string text;
        tips.OpenTipsFile(text);
        // One differing text keeps this false for the rest of the run.
        bEnded = bEnded && text == noTips;
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["ended"] = bEnded ? 1 : 0;
    state.SetBytesProcessed(state.iterations()
                            * std::int64_t(std::filesystem::file_size(CommentsOnlyFile())));
}
BENCHMARK(BM_NoTipSearch)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
