// SPDX-License-Identifier: MIT
#include "windows1252.h"

#include "utf8.h"

#include <array>
#include <cstdio>

namespace {

// 0x80 to 0x9F; the other bytes stand for the Latin-1 character of the same value.
constexpr char32_t kUndefined = 0;
constexpr std::array<char32_t, 32> s_high{
    0x20AC, kUndefined, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, kUndefined, 0x017D, kUndefined,
    kUndefined, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, kUndefined, 0x017E, 0x0178,
};

std::string CodePointName(char32_t codePoint)
{
    char szName[16];
    std::snprintf(szName, sizeof szName, "U+%04X", static_cast<unsigned>(codePoint));
    return szName;
}

} // namespace

std::optional<char32_t> Windows1252CodePoint(unsigned char byte)
{
    if (byte < 0x80 || byte >= 0xA0)
        return byte;
    const char32_t codePoint = s_high[byte - 0x80];
    if (codePoint == kUndefined)
        return std::nullopt;
    return codePoint;
}

std::optional<unsigned char> Windows1252Byte(char32_t codePoint)
{
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<unsigned char>(codePoint);
    for (std::size_t i = 0; i < s_high.size(); ++i) {
        if (s_high[i] == codePoint && codePoint != kUndefined)
            return static_cast<unsigned char>(0x80 + i);
    }
    return std::nullopt;
}

TextConversion Utf8ToWindows1252(std::string_view utf8)
{
    TextConversion result;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::optional<Utf8Char> character = DecodeUtf8At(utf8, i);
        if (!character) {
            result.strError = "invalid UTF-8 at byte " + std::to_string(i + 1);
            return result;
        }
        const std::optional<unsigned char> byte = Windows1252Byte(character->codePoint);
        if (!byte) {
            result.strError = "\"" + std::string(utf8.substr(i, character->nLength)) + "\" ("
                + CodePointName(character->codePoint) + ") is not in Windows-1252";
            return result;
        }
        result.strText += static_cast<char>(*byte);
        i += character->nLength;
    }
    return result;
}

std::string Windows1252ToUtf8(std::string_view bytes)
{
    std::string text;
    for (const char byte : bytes)
        AppendUtf8(text, Windows1252CodePoint(static_cast<unsigned char>(byte)).value_or(0xFFFD));
    return text;
}

std::optional<std::size_t> FindUndefinedWindows1252Byte(std::string_view bytes)
{
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (!Windows1252CodePoint(static_cast<unsigned char>(bytes[i])))
            return i;
    }
    return std::nullopt;
}
