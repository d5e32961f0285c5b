// SPDX-License-Identifier: MIT
#include "ansi_text.h"

#include <array>

namespace {

// Code points of the bytes 0x80 to 0x9F; the undefined ones keep their own number.
constexpr std::array<char32_t, 32> s_highControls{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char32_t CodePointOf(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return s_highControls[byte - 0x80];
    return byte;
}

void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The byte of a code point, or -1 when Windows-1252 has none.
int AnsiByteOf(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<int>(cp);
    for (std::size_t i = 0; i < s_highControls.size(); ++i) {
        if (s_highControls[i] == cp)
            return static_cast<int>(0x80 + i);
    }
    return -1;
}

struct Utf8Lead
{
    int nTrail;
    unsigned char firstLow;     // the range of the first trail byte, which rules out
    unsigned char firstHigh;    // overlong forms, surrogates and values past U+10FFFF
};

bool LeadOf(unsigned char lead, Utf8Lead& info)
{
    if (lead >= 0xC2 && lead <= 0xDF)
        info = {1, 0x80, 0xBF};
    else if (lead == 0xE0)
        info = {2, 0xA0, 0xBF};
    else if (lead == 0xED)
        info = {2, 0x80, 0x9F};
    else if (lead >= 0xE1 && lead <= 0xEF)
        info = {2, 0x80, 0xBF};
    else if (lead == 0xF0)
        info = {3, 0x90, 0xBF};
    else if (lead >= 0xF1 && lead <= 0xF3)
        info = {3, 0x80, 0xBF};
    else if (lead == 0xF4)
        info = {3, 0x80, 0x8F};
    else
        return false;
    return true;
}

// Decodes the sequence at pos and advances past it. A malformed one gives false and is
// passed over up to the first byte that cannot continue it, so that it counts as one
// character (the usual replacement rule).
bool DecodeUtf8(std::string_view text, std::size_t& pos, char32_t& cp)
{
    const auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80) {
        cp = lead;
        return true;
    }
    Utf8Lead info{};
    if (!LeadOf(lead, info))
        return false;
    cp = lead & (0x3F >> info.nTrail);
    for (int i = 0; i < info.nTrail; ++i) {
        if (pos >= text.size())
            return false;
        const auto trail = static_cast<unsigned char>(text[pos]);
        const unsigned char low = i == 0 ? info.firstLow : 0x80;
        const unsigned char high = i == 0 ? info.firstHigh : 0xBF;
        if (trail < low || trail > high)
            return false;
        cp = (cp << 6) | (trail & 0x3F);
        ++pos;
    }
    return true;
}

} // namespace

std::string AnsiToUtf8(std::string_view ansi)
{
    std::string out;
    out.reserve(ansi.size());
    for (char c : ansi)
        AppendUtf8(out, CodePointOf(static_cast<unsigned char>(c)));
    return out;
}

std::string Utf8ToAnsi(std::string_view utf8, bool* pbLossless)
{
    std::string out;
    out.reserve(utf8.size());
    bool bLossless = true;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t cp = 0;
        const int byte = DecodeUtf8(utf8, pos, cp) ? AnsiByteOf(cp) : -1;
        if (byte < 0)
            bLossless = false;
        out += byte < 0 ? '?' : static_cast<char>(byte);
    }
    if (pbLossless)
        *pbLossless = bLossless;
    return out;
}
