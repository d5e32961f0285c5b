// SPDX-License-Identifier: MIT
// The Windows-1252 code page that the record files are written in.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The character a byte stands for; none for the five bytes the code page leaves undefined.
std::optional<char32_t> Windows1252CodePoint(unsigned char byte);

// The byte of a character; none when the code page has no such character.
std::optional<unsigned char> Windows1252Byte(char32_t codePoint);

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
