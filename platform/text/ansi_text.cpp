// SPDX-License-Identifier: MIT
#include "platform/text/ansi_text.h"

#include "platform/text/utf8.h"

#include <array>

namespace {

// 0x80 to 0x9F; the other bytes stand for the Latin-1 character of the same value.
constexpr char32_t kUndefined = 0;
// Indexed by the byte minus 0x80: byte 0x99 is entry 25, U+2122.
constexpr std::array<char32_t, 32> s_high{
    0x20AC, kUndefined, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, kUndefined, 0x017D, kUndefined,
    kUndefined, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, kUndefined, 0x017E, 0x0178,
};

// The screen's reading: the undefined bytes keep their own number, so that text passes
// through the dialogs unchanged whatever bytes it holds.
char32_t AnsiCodePoint(unsigned char byte)
{
    return Windows1252CodePoint(byte).value_or(byte);
}

// Reverses AnsiCodePoint. U+0081 goes back to byte 0x81, which the code page leaves undefined, but
// U+0080 has no byte, because 0x80 already stands for the euro sign.
std::optional<unsigned char> AnsiByte(char32_t codePoint)
{
    if (const std::optional<unsigned char> byte = Windows1252Byte(codePoint))
        return byte;
    const bool bUndefinedByte = codePoint >= 0x80 && codePoint <= 0x9F
        && !Windows1252CodePoint(static_cast<unsigned char>(codePoint));
    if (bUndefinedByte)
        return static_cast<unsigned char>(codePoint);
    return std::nullopt;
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
    // Code point 0 has returned above, so kUndefined entries cannot match here. U+0080 to U+009F
    // do get this far and find nothing.
    for (std::size_t i = 0; i < s_high.size(); ++i) {
        if (s_high[i] == codePoint)
            return static_cast<unsigned char>(0x80 + i);
    }
    return std::nullopt;
}

std::string AnsiToUtf8(std::string_view ansi)
{
    std::string utf8;
    // Only a first guess: a byte past ASCII grows to two or three bytes, as 0x80 does to E2 82 AC.
    utf8.reserve(ansi.size());
    for (const char byte : ansi)
        AppendUtf8(utf8, AnsiCodePoint(static_cast<unsigned char>(byte)));
    return utf8;
}

std::string Utf8ToAnsi(std::string_view utf8, bool* pbLossless)
{
    std::string ansi;
    ansi.reserve(utf8.size());
    bool bLossless = true;
    // Moves by whole decoding steps, so a truncated run such as E2 82 gives one '?' and not two.
    for (std::size_t i = 0; i < utf8.size();) {
        const Utf8Char character = DecodeUtf8At(utf8, i);
        const std::optional<unsigned char> byte =
            character.codePoint ? AnsiByte(*character.codePoint) : std::nullopt;
        if (!byte)
            bLossless = false;
        ansi += byte ? static_cast<char>(*byte) : '?';
        i += character.nLength;
    }
    // The result is complete either way; a caller that does not ask about losses passes null.
    if (pbLossless)
        *pbLossless = bLossless;
    return ansi;
}
