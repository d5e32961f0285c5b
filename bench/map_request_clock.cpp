// SPDX-License-Identifier: MIT
// Loaded into a program under measurement (LD_PRELOAD): at every X MapWindow request that
// the program writes to its display connection, appends a line to the file named by
// FABLOR_MAP_CLOCK_FILE: the window and the process's CPU time in nanoseconds. Read in the
// process itself, that time is exact to the request; read from outside, it lags by as much
// as a scheduler tick while the program runs.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

constexpr unsigned char kMapWindow = 8;

std::int64_t Nanoseconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

void Record(std::uint32_t window)
{
    const std::int64_t cpu = Nanoseconds(CLOCK_PROCESS_CPUTIME_ID);
    static const int s_fd = [] {
        const char* path = std::getenv("FABLOR_MAP_CLOCK_FILE");
        return path ? ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600) : -1;
    }();
    if (s_fd < 0)
        return;
    char line[80];
    const int n = std::snprintf(line, sizeof line, "%x %lld\n", window,
                                static_cast<long long>(cpu));
    if (n > 0)
        [[maybe_unused]] const ssize_t written = ::write(s_fd, line, std::size_t(n));
}

// The requests written at once, read as one stream: a request's data may go in an iovec
// of its own after its header.
void FindMaps(const iovec* iov, int count)
{
    thread_local std::vector<unsigned char> stream;
    stream.clear();
    for (int i = 0; i < count; ++i) {
        const auto* p = static_cast<const unsigned char*>(iov[i].iov_base);
        stream.insert(stream.end(), p, p + iov[i].iov_len);
    }
    for (std::size_t at = 0; at + 4 <= stream.size();) {
        const std::size_t length = std::size_t(stream[at + 2] | stream[at + 3] << 8) * 4;
        if (length == 0)
            break; // a big request's length lies elsewhere: nothing more to read here
        if (stream[at] == kMapWindow && length == 8 && at + 8 <= stream.size())
            Record(std::uint32_t(stream[at + 4]) | std::uint32_t(stream[at + 5]) << 8
                   | std::uint32_t(stream[at + 6]) << 16 | std::uint32_t(stream[at + 7]) << 24);
        at += length;
    }
}

} // namespace

extern "C" ssize_t writev(int fd, const iovec* iov, int count)
{
    using Writev = ssize_t (*)(int, const iovec*, int);
    static const auto s_real = reinterpret_cast<Writev>(dlsym(RTLD_NEXT, "writev"));
    FindMaps(iov, count);
    return s_real(fd, iov, count);
}
