// SPDX-License-Identifier: MIT
// 8-bit Windows-1252 text, as the record files, tips and resources hold it, to and from
// the UTF-8 that the screen takes.
#pragma once

#include <string>
#include <string_view>

// Every byte has a character: the five bytes that Windows-1252 leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control characters of the same number.
std::string AnsiToUtf8(std::string_view ansi);

// Characters with no Windows-1252 byte, and bytes that are not valid UTF-8, become '?'
// and clear *pbLossless; it is set when every character had its byte.
std::string Utf8ToAnsi(std::string_view utf8, bool* pbLossless = nullptr);
