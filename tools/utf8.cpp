// SPDX-License-Identifier: MIT
#include "utf8.h"

// Decodes one UTF-8 character at a time and encodes code points back, with no state kept between
// calls. The lead byte settles the length, the first bits and the smallest value allowed for that
// length; continuation bytes then add six bits each. nOffset must be below text.size(), since the
// lead byte is read before any length check.
std::optional<Utf8Char> DecodeUtf8At(std::string_view text, std::size_t nOffset)
{
    const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byteAt(nOffset);
    if (lead < 0x80)
        return Utf8Char{lead, 1};

    std::size_t nLength = 0;
    char32_t codePoint = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        nLength = 2;
        codePoint = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        nLength = 3;
        codePoint = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        nLength = 4;
        codePoint = lead & 0x07;
        minimum = 0x10000;
    } else {
        return std::nullopt;
    }
    if (text.size() - nOffset < nLength)
        return std::nullopt;
    for (std::size_t i = 1; i < nLength; ++i) {
        const unsigned char next = byteAt(nOffset + i);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        // For E2 80 9C the value goes from 0x2 to 0x80 to 0x201C.
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // The minimum rejects overlong forms: C0 80 yields 0, below 0x80.
    if (codePoint < minimum || codePoint > 0x10FFFF
        || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return std::nullopt;
    return Utf8Char{codePoint, nLength};
}

// Checks no range: a surrogate would be encoded as three bytes.
void AppendUtf8(std::string& text, char32_t codePoint)
{
    const auto put = [&](char32_t bits) { text += static_cast<char>(bits); };
    if (codePoint < 0x80) {
        put(codePoint);
    } else if (codePoint < 0x800) {
        put(0xC0 | (codePoint >> 6));
        put(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        put(0xE0 | (codePoint >> 12));
        put(0x80 | ((codePoint >> 6) & 0x3F));
        put(0x80 | (codePoint & 0x3F));
    } else {
        put(0xF0 | (codePoint >> 18));
        put(0x80 | ((codePoint >> 12) & 0x3F));
        put(0x80 | ((codePoint >> 6) & 0x3F));
        put(0x80 | (codePoint & 0x3F));
    }
}
