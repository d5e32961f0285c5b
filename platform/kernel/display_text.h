// SPDX-License-Identifier: MIT
// The one place where the program's 8-bit Windows-1252 texts become screen text.
#pragma once

#include "platform/text/ansi_text.h"

#include <QString>

#include <string_view>

// A text ends at its first NUL byte, as the fixed-width fields it comes from do.
inline QString AnsiToQString(std::string_view ansi)
{
    return QString::fromStdString(AnsiToUtf8(ansi.substr(0, ansi.find('\0'))));
}
