// SPDX-License-Identifier: MIT
#include "res/pixel_font.h"

// Looks up glyphs by linear search, the first match winning, and measures text from its length
// alone.
const PixelGlyph* PixelFont::Find(char ch) const
{
    for (const PixelGlyph& glyph : glyphs)
        if (glyph.ch == ch)
            return &glyph;
    return nullptr;
}

int PixelFont::TextWidth(std::string_view text) const
{
    const int count = static_cast<int>(text.size());
    // Each character advances by its width plus one blank column, less the gap after the last: six
    // characters five wide make 35.
    return count == 0 ? 0 : count * (nGlyphWidth + 1) - 1;
}
