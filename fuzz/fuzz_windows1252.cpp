// SPDX-License-Identifier: MIT
// The Windows-1252 decoders: the guide's (every byte has a character, and back) and the
// content tool's strict one (undefined bytes found, the rest converts both ways).
#include "fuzz/fuzz_check.h"
#include "platform/text/ansi_text.h"
#include "tools/windows1252.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = AsText(data, size);

    bool bLossless = false;
    FUZZ_CHECK(Utf8ToAnsi(AnsiToUtf8(bytes), &bLossless) == bytes);
    FUZZ_CHECK(bLossless);
    // Any bytes taken as UTF-8: never more bytes out than in, each '?' or a code page byte.
    FUZZ_CHECK(Utf8ToAnsi(bytes).size() <= bytes.size());

    const std::string utf8 = Windows1252ToUtf8(bytes);
    if (!FindUndefinedWindows1252Byte(bytes)) {
        const TextConversion back = Utf8ToWindows1252(utf8);
        FUZZ_CHECK(back.strError.empty());
        FUZZ_CHECK(back.strText == bytes);
    }
    const TextConversion strict = Utf8ToWindows1252(bytes);
    if (strict.strError.empty())
        FUZZ_CHECK(Windows1252ToUtf8(strict.strText) == bytes);
    return 0;
}
