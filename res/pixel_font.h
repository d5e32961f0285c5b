// SPDX-License-Identifier: MIT
// Fonts drawn pixel by pixel, for the lettering of the pictures: each glyph is seven rows
// of '#' (ink) and '.', all glyphs of a font as wide, set one blank column apart.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

inline constexpr int kPixelGlyphHeight = 7;

struct PixelGlyph
{
    char ch;
    const char* rows[kPixelGlyphHeight];
};

struct PixelFont
{
    int nGlyphWidth;
    std::span<const PixelGlyph> glyphs;

    // The glyph of ch, or null when the font has none.
    const PixelGlyph* Find(char ch) const;
    // The width of text set in this font, in font pixels.
    int TextWidth(std::string_view text) const;
    // Calls plot(x, y) for each ink pixel of text set from (0, 0); false, with nothing
    // plotted, when the font lacks one of its characters.
    template <class Plot>
    bool Draw(std::string_view text, Plot plot) const
    {
        for (char ch : text)
            if (!Find(ch))
                return false;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const PixelGlyph& glyph = *Find(text[i]);
            const int left = static_cast<int>(i) * (nGlyphWidth + 1);
            for (int y = 0; y < kPixelGlyphHeight; ++y)
                for (int x = 0; x < nGlyphWidth; ++x)
                    if (glyph.rows[y][x] == '#')
                        plot(left + x, y);
        }
        return true;
    }
};
