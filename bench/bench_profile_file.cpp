// SPDX-License-Identifier: MIT
// Reading and writing one settings key against the plain floors on the same file: a streaming
// read of it (its bytes only, and with the end of every line found, as a reader of lines
// must), and a streaming copy to a temporary beside it, flushed and renamed over it. The
// section sits at the end, so that the whole file is passed. Besides the time, the growth of
// the peak resident memory over one operation (peak_rss_kB).
#include "bench/fixture_folder.h"
#include "platform/settings/profile_file.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

namespace {

// On the disk, not in a memory file system: the flush must cost what it costs for the user.
CFixtureFolder& Folder()
{
    static CFixtureFolder s_folder("/var/tmp/bench_profile_XXXXXX");
    return s_folder;
}

// Sections of eight keys each, like a settings file that other programs share, then [Tip].
const std::string& SettingsFile(std::int64_t nBytes)
{
    static std::map<std::int64_t, std::string> s_paths;
    auto& path = s_paths[nBytes];
    if (!path.empty())
        return path;
    path = Folder().File("settings_" + std::to_string(nBytes) + ".INI");
    std::ofstream out(path, std::ios::binary);
    std::int64_t nWritten = 0;
    for (int i = 0; nWritten < nBytes - 80; ++i) {
        std::string block = "[Section" + std::to_string(i) + "]\n";
        for (int k = 0; k < 8 && std::int64_t(block.size()) + nWritten < nBytes - 80; ++k)
            block += "Key" + std::to_string(k) + "=some value of the " + std::to_string(i * 8 + k)
                + "th kind\n";
        block += "\n";
        nWritten += std::int64_t(block.size());
        out << block;
    }
    out << "[Tip]\nStartUp=0\nFilePos=1234\nTimeStamp=Tue Mar 05 14:07:09 1996\n";
    return path;
}

// The growth of the peak resident memory from now on; the kernel sets the peak back to the
// present on request. Freed heap memory is handed back first, so that an operation that
// needs memory shows it also when an earlier one left some behind.
class CPeakMemory
{
public:
    CPeakMemory()
    {
        ::malloc_trim(0);
        if (std::FILE* pFile = std::fopen("/proc/self/clear_refs", "w")) {
            std::fputs("5", pFile);
            std::fclose(pFile);
        }
        m_nStartKb = Field("VmRSS:");
    }
    long GrowthKb() const { return Field("VmHWM:") - m_nStartKb; }

private:
    static long Field(const char* pszName)
    {
        std::ifstream status("/proc/self/status");
        std::string word;
        while (status >> word) {
            if (word == pszName) {
                long nKb = 0;
                status >> nKb;
                return nKb;
            }
        }
        return 0;
    }
    long m_nStartKb = 0;
};

void PlainRead(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    char chunk[65536];
    std::size_t nTotal = 0;
    for (ssize_t n; (n = ::read(fd, chunk, sizeof chunk)) > 0;)
        nTotal += std::size_t(n);
    ::close(fd);
    benchmark::DoNotOptimize(nTotal);
}

// What any reader of a line-oriented file does at the least: read it in pieces and find the
// end of every line.
void PlainLineRead(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    char chunk[65536];
    std::size_t nLines = 0;
    for (ssize_t n; (n = ::read(fd, chunk, sizeof chunk)) > 0;) {
        const char* const pEnd = chunk + n;
        for (const char* p = chunk;
             (p = static_cast<const char*>(std::memchr(p, '\n', std::size_t(pEnd - p))))
             != nullptr;
             ++p)
            ++nLines;
    }
    ::close(fd);
    benchmark::DoNotOptimize(nLines);
}

void PlainRewrite(const std::string& path)
{
    const int in = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    std::string temp = path + ".tmp-XXXXXX";
    const int out = ::mkostemp(temp.data(), O_CLOEXEC);
    char chunk[65536];
    for (ssize_t n; (n = ::read(in, chunk, sizeof chunk)) > 0;) {
        if (::write(out, chunk, std::size_t(n)) != n)
            break;
    }
    ::fsync(out);
    ::close(out);
    ::close(in);
    ::rename(temp.c_str(), path.c_str());
}

template <typename Operation> void Measure(benchmark::State& state, Operation operation)
{
    const std::string& path = SettingsFile(state.range(0));
    // The first run also warms the page cache, as a file in use is.
    const CPeakMemory peak;
    operation(path, 0);
    state.counters["peak_rss_kB"] = double(peak.GrowthKb());
    int n = 0;
    for (auto _ : state)
        operation(path, ++n);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * state.range(0));
}

void BM_PlainRead(benchmark::State& state)
{
    Measure(state, [](const std::string& path, int) { PlainRead(path); });
}

void BM_PlainLineRead(benchmark::State& state)
{
    Measure(state, [](const std::string& path, int) { PlainLineRead(path); });
}

void BM_GetProfileInt(benchmark::State& state)
{
    Measure(state, [](const std::string& path, int) {
        benchmark::DoNotOptimize(CProfileFile(path).GetProfileInt("Tip", "FilePos", 0));
    });
}

void BM_PlainRewrite(benchmark::State& state)
{
    Measure(state, [](const std::string& path, int) { PlainRewrite(path); });
}

void BM_WriteProfileInt(benchmark::State& state)
{
    Measure(state, [](const std::string& path, int n) {
        CProfileFile(path).WriteProfileInt("Tip", "FilePos", 1000 + n % 2);
    });
}

} // namespace

// Each size's floor beside the operation it bounds.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const std::pair<const char*, void (*)(benchmark::State&)> runs[] = {
        {"PlainRead", BM_PlainRead},
        {"PlainLineRead", BM_PlainLineRead},
        {"GetProfileInt", BM_GetProfileInt},
        {"PlainRewrite", BM_PlainRewrite},
        {"WriteProfileInt", BM_WriteProfileInt},
    };
    for (const std::int64_t nBytes :
         {std::int64_t{1} << 10, std::int64_t{1} << 20, std::int64_t{100} << 20}) {
        for (const auto& [pszName, run] : runs)
            benchmark::RegisterBenchmark(pszName, run)->Arg(nBytes)->Unit(benchmark::kMicrosecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
