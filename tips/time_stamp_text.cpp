// SPDX-License-Identifier: MIT
#include "tips/time_stamp_text.h"

#include <cstdio>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

// Turns a time, or the time of an open file, into fixed-layout English text. FileTimeStampText
// chooses which file time to use and passes the seconds to FormatTimeStampText, which indexes
// these tables with the broken-down local time. CTipsFile compares the result with a stored copy,
// so another spelling or layout here would make it start its tips over.
constexpr const char* kDayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

} // namespace

std::string FormatTimeStampText(std::int64_t nSeconds)
{
    const std::time_t time = static_cast<std::time_t>(nSeconds);
    std::tm local{};
    // Picks up a changed TZ, as the runtime's own local-time text does.
    ::tzset();
    // The range tests keep the table indexes below valid; a time that cannot be converted gives an
    // empty text.
    if (::localtime_r(&time, &local) == nullptr || local.tm_wday < 0 || local.tm_wday > 6
        || local.tm_mon < 0 || local.tm_mon > 11)
        return {};
    char text[64];
    std::snprintf(text, sizeof text, "%s %s %02d %02d:%02d:%02d %04d", kDayNames[local.tm_wday],
                  kMonthNames[local.tm_mon], local.tm_mday, local.tm_hour, local.tm_min,
                  local.tm_sec, local.tm_year + 1900);
    return text;
}

std::string FileTimeStampText(int fd)
{
    struct statx stx = {};
    if (::statx(fd, "", AT_EMPTY_PATH | AT_STATX_SYNC_AS_STAT, STATX_BTIME | STATX_MTIME, &stx)
        == 0) {
        // The mask tells which fields were filled in. Zero birth seconds count as no birth time,
        // so the last-write time is tried next.
        if ((stx.stx_mask & STATX_BTIME) != 0 && stx.stx_btime.tv_sec != 0)
            return FormatTimeStampText(stx.stx_btime.tv_sec);
        if ((stx.stx_mask & STATX_MTIME) != 0)
            return FormatTimeStampText(stx.stx_mtime.tv_sec);
    }
    struct stat st = {};
    if (::fstat(fd, &st) == 0)
        return FormatTimeStampText(st.st_mtime);
    return {};
}
