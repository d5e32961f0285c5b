// SPDX-License-Identifier: MIT
#include "tools/windows1252.h"

#include "platform/text/ansi_text.h"
#include "platform/text/utf8.h"

#include <cstdio>

namespace {

// Pads to four digits but does not cut longer values: 0x81 gives U+0081 and 0x1F30A gives U+1F30A.
// Even eight hex digits fit the buffer with the prefix and the terminator.
std::string CodePointName(char32_t codePoint)
{
    char szName[16];
    std::snprintf(szName, sizeof szName, "U+%04X", static_cast<unsigned>(codePoint));
    return szName;
}

} // namespace

// Stops at the first problem and leaves the text converted so far in strText, so callers must look
// at strError first.
TextConversion Utf8ToWindows1252(std::string_view utf8)
{
    TextConversion result;
    for (std::size_t i = 0; i < utf8.size();) {
        const Utf8Char character = DecodeUtf8At(utf8, i);
        // Asks whether a code point is present, not whether it is nonzero, so U+0000 converts like
        // any other character.
        if (!character.codePoint) {
            result.strError = "invalid UTF-8 at byte " + std::to_string(i + 1);
            return result;
        }
        const std::optional<unsigned char> byte = Windows1252Byte(*character.codePoint);
        if (!byte) {
            result.strError.assign(1, '"');
            result.strError.append(utf8.substr(i, character.nLength))
                .append("\" (")
                .append(CodePointName(*character.codePoint))
                .append(") is not in Windows-1252");
            return result;
        }
        result.strText += static_cast<char>(*byte);
        i += character.nLength;
    }
    return result;
}

std::string Windows1252ToUtf8(std::string_view bytes)
{
    std::string text;
    // The cast keeps bytes from 0x80 up from turning negative where char is signed.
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
