// SPDX-License-Identifier: MIT
#include "frame/clock_text.h"

#include <clocale>
#include <locale.h>

std::string FormatClockText(std::time_t t, const char* pszFormat)
{
    // The toolkit sets the process locale from the environment; the clock keeps "C".
    static const locale_t s_cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    std::tm local{};
    if (!localtime_r(&t, &local))
        return {};
    char buffer[128];
    const std::size_t length = strftime_l(buffer, sizeof buffer, pszFormat, &local, s_cLocale);
    return std::string(buffer, length);
}
