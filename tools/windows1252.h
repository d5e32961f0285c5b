// SPDX-License-Identifier: MIT
// The content tool's strict view of Windows-1252: a character the code page lacks, or a
// byte it leaves undefined, is reported, never passed off as some other character.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct TextConversion
{
    std::string strText;   // the converted text, when strError is empty
    std::string strError;  // why the text could not be converted
};

TextConversion Utf8ToWindows1252(std::string_view utf8);

// Undefined bytes become U+FFFD.
std::string Windows1252ToUtf8(std::string_view bytes);

// Offset of the first byte without a character; none when every byte decodes.
std::optional<std::size_t> FindUndefinedWindows1252Byte(std::string_view bytes);
