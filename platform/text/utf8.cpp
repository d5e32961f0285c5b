// SPDX-License-Identifier: MIT
#include "platform/text/utf8.h"

namespace {

// Decodes and encodes one character at a time and keeps no state between calls. DecodeUtf8At asks
// LeadOf how many trail bytes a lead needs and which range the first may have, then collects six
// bits from each. AppendUtf8 does the reverse, choosing the length from the size of the code
// point.
struct Utf8Lead
{
    std::size_t nTrail;
    // The range of the first trail byte, which rules out overlong forms, surrogates and
    // values past U+10FFFF as soon as that byte is seen.
    unsigned char firstLow;
    unsigned char firstHigh;
};

std::optional<Utf8Lead> LeadOf(unsigned char lead)
{
    if (lead >= 0xC2 && lead <= 0xDF)
        return Utf8Lead{1, 0x80, 0xBF};
    if (lead == 0xE0)
        return Utf8Lead{2, 0xA0, 0xBF};
    // Tested before the range E1 to EF, which contains ED and would let surrogates through.
    if (lead == 0xED)
        return Utf8Lead{2, 0x80, 0x9F};
    if (lead >= 0xE1 && lead <= 0xEF)
        return Utf8Lead{2, 0x80, 0xBF};
    if (lead == 0xF0)
        return Utf8Lead{3, 0x90, 0xBF};
    if (lead >= 0xF1 && lead <= 0xF3)
        return Utf8Lead{3, 0x80, 0xBF};
    if (lead == 0xF4)
        return Utf8Lead{3, 0x80, 0x8F};
    // Trail bytes, C0, C1 and F5 upwards cannot lead.
    return std::nullopt;
}

} // namespace

Utf8Char DecodeUtf8At(std::string_view text, std::size_t nOffset)
{
    const auto lead = static_cast<unsigned char>(text[nOffset]);
    if (lead < 0x80)
        return {lead, 1};
    const std::optional<Utf8Lead> info = LeadOf(lead);
    if (!info)
        return {std::nullopt, 1};

    // Keeps the payload bits of the lead: the mask is 0x1F, 0x0F or 0x07 for one, two or three
    // trail bytes.
    char32_t codePoint = lead & (0x3F >> info->nTrail);
    std::size_t nLength = 1;
    // nLength counts the bytes accepted so far, lead included, so a failure leaves the offending
    // byte to the next call.
    for (std::size_t i = 0; i < info->nTrail; ++i, ++nLength) {
        if (nOffset + nLength >= text.size())
            return {std::nullopt, nLength};
        const auto trail = static_cast<unsigned char>(text[nOffset + nLength]);
        const unsigned char low = i == 0 ? info->firstLow : 0x80;
        const unsigned char high = i == 0 ? info->firstHigh : 0xBF;
        if (trail < low || trail > high)
            return {std::nullopt, nLength};
        codePoint = (codePoint << 6) | (trail & 0x3F);
    }
    return {codePoint, nLength};
}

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
