// SPDX-License-Identifier: MIT
#include "platform/system/memory_pages.h"

#include <cstdint>

#include <sys/mman.h>
#include <unistd.h>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23 // Linux 5.14; older kernels refuse it with EINVAL
#endif

void PreparePagesForWriting(void* pBegin, std::size_t nBytes)
{
    if (!pBegin || nBytes == 0)
        return;
    static const auto s_nPage = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto nBegin = reinterpret_cast<std::uintptr_t>(pBegin);
    const std::uintptr_t nFirst = nBegin & ~(s_nPage - 1);
    // The result goes unread: the hint only saves time.
    ::madvise(reinterpret_cast<void*>(nFirst), nBegin + nBytes - nFirst, MADV_POPULATE_WRITE);
}
