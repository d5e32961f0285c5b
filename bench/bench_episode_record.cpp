// SPDX-License-Identifier: MIT
// LoadEpisodeRecord against the floor of a bare open, read and close of the same file.
#include "guide/episode_record.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Both benchmarks read one generated file by way of the process's working directory. main builds a
// CRecordFolder before any run, which writes the file under a new temporary folder and changes
// into it, because kPath is relative. That object has to outlive the runs, as its destructor
// changes back and deletes the folder.
constexpr int kNumber = 101;
constexpr char kPath[] = "zizi32dt/ep101.dat";

void BM_LoadEpisodeRecord(benchmark::State& state)
{
    for (auto _ : state) {
        EpisodeRecordLoad load = LoadEpisodeRecord(kNumber);
        benchmark::DoNotOptimize(load);
    }
}
BENCHMARK(BM_LoadEpisodeRecord);

void BM_BareOpenReadClose(benchmark::State& state)
{
    char buffer[kEpisodeRecordSize];
    for (auto _ : state) {
        const int fd = ::open(kPath, O_RDONLY | O_CLOEXEC);
        benchmark::DoNotOptimize(::read(fd, buffer, sizeof buffer));
        ::close(fd);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BareOpenReadClose);

// A working folder holding one full record file, as the program finds it.
class CRecordFolder
{
public:
    CRecordFolder()
    {
        std::string strTemplate = (std::filesystem::temp_directory_path() / "fablor-XXXXXX");
        // mkdtemp overwrites the six X's in place, hence the writable string.
        m_dir = ::mkdtemp(strTemplate.data());
        std::filesystem::create_directory(m_dir / "zizi32dt");
        std::string bytes(kEpisodeRecordSize, '\0');
        // Field 0 starts with 40 'a', field 1 with 40 'b'; the remaining bytes stay zero.
        for (int i = 0; i < kEpisodeFieldCount; ++i)
            bytes.replace(std::size_t(i) * kEpisodeFieldSize, 40, std::string(40, 'a' + i));
        // The temporary stream closes at the end of this statement, so the bytes are flushed
        // before a benchmark opens the file.
        std::ofstream(m_dir / kPath, std::ios::binary) << bytes;
        m_previous = std::filesystem::current_path();
        std::filesystem::current_path(m_dir);
    }
    ~CRecordFolder()
    {
        std::filesystem::current_path(m_previous);
        std::filesystem::remove_all(m_dir);
    }

private:
    std::filesystem::path m_dir;
    std::filesystem::path m_previous;
};

} // namespace

int main(int argc, char** argv)
{
    const CRecordFolder folder;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
