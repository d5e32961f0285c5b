// SPDX-License-Identifier: MIT
// UTF-8, strictly decoded: the text of the screen, of the content sources and of the tools.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

struct Utf8Char
{
    // None for a malformed, overlong or truncated sequence, a surrogate or a value past
    // U+10FFFF.
    std::optional<char32_t> codePoint;
    // Never 0. A malformed sequence takes the longest start of a well-formed one (at least
    // its first byte), so that each bad run counts as one character.
    std::size_t nLength;
};

// The character that starts at nOffset, which must lie inside text.
Utf8Char DecodeUtf8At(std::string_view text, std::size_t nOffset);

// codePoint must be a Unicode scalar value (no surrogate, at most U+10FFFF).
void AppendUtf8(std::string& text, char32_t codePoint);
