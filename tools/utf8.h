// SPDX-License-Identifier: MIT
// Strict UTF-8: the source text of the guide's content and the tool's output.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

struct Utf8Char
{
    char32_t codePoint;
    std::size_t nLength;
};

// The character that starts at nOffset; none for a malformed, overlong or truncated
// sequence, a surrogate or a value past U+10FFFF.
std::optional<Utf8Char> DecodeUtf8At(std::string_view text, std::size_t nOffset);

void AppendUtf8(std::string& text, char32_t codePoint);
