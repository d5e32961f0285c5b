// SPDX-License-Identifier: MIT
// The Windows-1252 code page that record files, tips and resources are written in, and
// its conversion to and from the UTF-8 that the screen takes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The character a byte stands for; none for the five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D).
std::optional<char32_t> Windows1252CodePoint(unsigned char byte);

// The byte of a character; none when the code page has no such character.
std::optional<unsigned char> Windows1252Byte(char32_t codePoint);

// Every byte has a character: an undefined byte becomes the control character of the same
// number.
std::string AnsiToUtf8(std::string_view ansi);

// The reverse of AnsiToUtf8. Characters with no byte, and bytes that are not valid UTF-8,
// become '?' and clear *pbLossless; it is set when every character had its byte.
std::string Utf8ToAnsi(std::string_view utf8, bool* pbLossless = nullptr);
