// SPDX-License-Identifier: MIT
// The strict UTF-8 decoder: every byte string is taken apart without a gap, and what
// decodes encodes back to the same bytes.
#include "fuzz/fuzz_check.h"
#include "platform/text/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = AsText(data, size);
    for (std::size_t nOffset = 0; nOffset < text.size();) {
        const Utf8Char c = DecodeUtf8At(text, nOffset);
        FUZZ_CHECK(c.nLength >= 1 && c.nLength <= 4 && nOffset + c.nLength <= text.size());
        if (c.codePoint) {
            FUZZ_CHECK(*c.codePoint <= 0x10FFFF
                       && (*c.codePoint < 0xD800 || *c.codePoint > 0xDFFF));
            std::string again;
            AppendUtf8(again, *c.codePoint);
            FUZZ_CHECK(again == text.substr(nOffset, c.nLength));
        }
        nOffset += c.nLength;
    }
    return 0;
}
