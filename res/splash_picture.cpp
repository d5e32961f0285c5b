// SPDX-License-Identifier: MIT
#include "res/splash_picture.h"

#include "res/pixel_font.h"
#include "res/res_images.h"
#include "res/resource_ids.h"
#include "res/standard_palette.h"

#include <QList>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

// Capitals, digits and a few marks, five pixels wide.
constexpr PixelGlyph s_glyphs[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {':', {".....", "..#..", "..#..", ".....", "..#..", "..#..", "....."}},
    {'/', {"....#", "....#", "...#.", "..#..", ".#...", "#....", "#...."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
    {'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
    {' ', {".....", ".....", ".....", ".....", ".....", ".....", "....."}},
};

// The 5 must equal the length of the row strings above, since Draw reads that many characters of
// each row. With the blank column, letters stand 6 font pixels apart.
constexpr PixelFont s_font{5, s_glyphs};

// The picture under construction: one palette index a pixel.
class Canvas
{
public:
    // The new image's pixels are not initialised; Sky must write every row before anything else is
    // drawn.
    Canvas() : m_image(kSplashPictureWidth, kSplashPictureHeight, QImage::Format_Indexed8)
    {
        m_image.setColorTable(QList<QRgb>(kStandardPalette.begin(), kStandardPalette.end()));
        // Written through one pointer: scanLine() would look for a copy to detach each time.
        m_pBits = m_image.isNull() ? nullptr : m_image.bits();
        // Rows are addressed by the image's own stride, because QImage pads each row to a multiple
        // of four bytes. At 520 pixels there is no padding, but another width could bring some.
        m_nStride = m_image.bytesPerLine();
    }

    // To be checked before drawing: the drawing methods use m_pBits without testing it.
    bool IsValid() const { return m_pBits != nullptr; }
    // Ends the drawing. The pixels go with the returned image while m_pBits still points at them,
    // so nothing may be drawn afterwards.
    QImage Take() { return std::move(m_image); }

    void Put(int x, int y, unsigned char colour)
    {
        // Points outside the picture are dropped, which lets Sky place the arms of a star at the
        // very edge.
        if (x >= 0 && y >= 0 && x < kSplashPictureWidth && y < kSplashPictureHeight)
            m_pBits[y * m_nStride + x] = colour;
    }

    // The whole row y in a pattern of four pixels that repeats.
    void Row(int y, const unsigned char (&pattern)[4])
    {
        // There is no clipping here, so y must be a row of the picture.
        uchar* pRow = m_pBits + y * m_nStride;
        const auto nWidth = static_cast<std::size_t>(kSplashPictureWidth);
        std::memcpy(pRow, pattern, std::min<std::size_t>(4, nWidth));
        // Doubled a block at a time: what is written already is the pattern repeated.
        for (std::size_t n = 4; n < nWidth; n *= 2)
            std::memcpy(pRow + n, pRow, std::min(n, nWidth - n));
    }

    void Fill(int left, int top, int width, int height, unsigned char colour)
    {
        const int x0 = std::max(left, 0);
        const int x1 = std::min(left + width, kSplashPictureWidth);
        // Nothing is left after clipping. Without this return a negative width would turn into a
        // huge size_t in memset.
        if (x1 <= x0)
            return;
        for (int y = std::max(top, 0); y < std::min(top + height, kSplashPictureHeight); ++y)
            std::memset(m_pBits + y * m_nStride + x0, colour, static_cast<std::size_t>(x1 - x0));
    }

    // Each font pixel becomes a scale x scale block.
    static int TextWidth(std::string_view text, int scale)
    {
        // For example, "FABLOR" is 35 font pixels wide, so at scale 7 it takes 245.
        return s_font.TextWidth(text) * scale;
    }

    bool Text(int left, int top, std::string_view text, int scale, unsigned char colour)
    {
        // Draw checks all characters before it plots, so a false result means that the canvas is
        // unchanged.
        return s_font.Draw(text, [&](int x, int y) {
            Fill(left + x * scale, top + y * scale, scale, scale, colour);
        });
    }

    // Centred between left and right, with a shadow one block down and to the right.
    bool ShadowedText(int left, int right, int top, std::string_view text, int scale,
                      unsigned char colour, unsigned char shadow)
    {
        // The shadow is not counted in the centring. "FABLOR" at scale 7 between 36 and 484 leaves
        // 448 - 245 = 203, so it starts at 36 + 101 = 137 and its shadow at 144.
        const int x = left + (right - left - TextWidth(text, scale)) / 2;
        // The shadow goes first, so that the lettering covers it where they overlap.
        return Text(x + scale, top + scale, text, scale, shadow)
               && Text(x, top, text, scale, colour);
    }

    // An icon at a whole-pixel enlargement; its transparent pixels leave the canvas.
    bool Icon(int left, int top, const QImage& icon, int scale)
    {
        if (icon.isNull())
            return false;
        for (int y = 0; y < icon.height(); ++y)
            for (int x = 0; x < icon.width(); ++x)
                if (const int index = icon.pixelIndex(x, y); index < 16)
                    Fill(left + x * scale, top + y * scale, scale, scale,
                         static_cast<unsigned char>(index));
        return true;
    }

    // A raised panel as the system draws one: light edges up and left, dark down and right.
    void RaisedPanel(int left, int top, int width, int height)
    {
        // The order matters, as later strips overwrite earlier ones at the corners: the dark grey
        // lines, one pixel inside the black ones, cut off the inner white line at the top right
        // and bottom left.
        Fill(left, top, width, height, kLightGrey);
        Fill(left, top, width - 1, 2, kWhite);
        Fill(left, top, 2, height - 1, kWhite);
        Fill(left, top + height - 1, width, 1, kBlack);
        Fill(left + width - 1, top, 1, height, kBlack);
        Fill(left + 1, top + height - 2, width - 2, 1, kDarkGrey);
        Fill(left + width - 2, top + 1, 1, height - 2, kDarkGrey);
    }

private:
    QImage m_image;
    // Points into m_image and owns nothing; null when the image could not be made.
    uchar* m_pBits = nullptr;
    qsizetype m_nStride = 0;
};

// A night sky: black fading into dark blue by an ordered dither, with a fixed scatter of
// stars.
void Sky(Canvas& canvas)
{
    // Each threshold from 0 to 15 occurs once, so a level of n turns n of every 16 pixels blue.
    static constexpr int s_bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9},
                                          {15, 7, 13, 5}};
    for (int y = 0; y < kSplashPictureHeight; ++y) {
        // Runs from 0 in the top rows to 16 from row 299 down, that is from all black to all blue.
        // Row 150 has level 8 and uses thresholds 3, 11, 1, 9, which gives blue, black, blue,
        // black.
        const int level = y * 17 / kSplashPictureHeight;
        unsigned char row[4];
        for (int x = 0; x < 4; ++x)
            row[x] = s_bayer[y % 4][x] < level ? kDarkBlue : kBlack;
        canvas.Row(y, row);
    }

    // A fixed seed and wrapping unsigned arithmetic give the same stars on every run; the picture
    // test compares the carried pixels with a fresh drawing.
    unsigned seed = 1996;
    for (int star = 0; star < 140; ++star) {
        seed = seed * 1103515245u + 12345u;
        // The low eight bits are dropped because in a generator of this kind they repeat after
        // short periods.
        const int x = static_cast<int>((seed >> 8) % kSplashPictureWidth);
        seed = seed * 1103515245u + 12345u;
        const int y = static_cast<int>((seed >> 8) % kSplashPictureHeight);
        // Sevenths are tested first, so star 21 is white although it also divides by 3.
        const unsigned char colour = star % 7 == 0 ? kWhite : star % 3 == 0 ? kLightGrey
                                                                             : kDarkGrey;
        canvas.Put(x, y, colour);
        // Seven of the 140 stars, 0, 23, 46 and so on to 138, become small crosses.
        if (star % 23 == 0) {
            canvas.Put(x - 1, y, kLightGrey);
            canvas.Put(x + 1, y, kLightGrey);
            canvas.Put(x, y - 1, kLightGrey);
            canvas.Put(x, y + 1, kLightGrey);
        }
    }
}

} // namespace

QImage SplashPicture()
{
    Canvas canvas;
    if (!canvas.IsValid())
        return {};
    // Has to come first, as it covers the whole canvas.
    Sky(canvas);

    // The maker: emblem and name.
    bool bDrawn = canvas.Icon(28, 18, LoadIconImage(IDI_TARNWICK), 2);
    // Once one step has failed, the later icon and text steps are skipped and the result is a null
    // image.
    bDrawn = bDrawn && canvas.Text(108, 26, "TARNWICK", 4, kYellow);
    bDrawn = bDrawn && canvas.Text(110, 64, "INCORPORATED", 2, kLightGrey);

    // The raised panel: series, product title, platform.
    constexpr int kPanelLeft = 36;
    // One past the panel's last column; the version text is aligned to it as well.
    constexpr int kPanelRight = 484;
    // Drawn before its lettering, which it would otherwise cover. It cannot fail, so it does not
    // touch bDrawn.
    canvas.RaisedPanel(kPanelLeft, 104, kPanelRight - kPanelLeft, 164);
    bDrawn = bDrawn
             && canvas.ShadowedText(kPanelLeft, kPanelRight, 118, "THE QUENLAR: MORVANE", 3,
                                    kDarkBlue, kDarkGrey)
             && canvas.ShadowedText(kPanelLeft, kPanelRight, 150, "FABLOR", 7, kRed, kDarkRed)
             && canvas.ShadowedText(kPanelLeft, kPanelRight, 212, "EPISODE GUIDE", 2, kBlack,
                                    kWhite)
             && canvas.ShadowedText(kPanelLeft, kPanelRight, 238,
                                    "32 BIT WINDOWS / WIN95 / WINNT", 2, kDarkBlue, kWhite);

    // The version, bottom right.
    const std::string_view version = "VERSION 2.0";
    // Set flush right: 11 characters at scale 2 are 130 pixels wide, so the text starts at 354 and
    // ends level with the panel.
    bDrawn = bDrawn
             && canvas.Text(kPanelRight - Canvas::TextWidth(version, 2), 284, version, 2,
                            kWhite);
    // A half-drawn picture is never returned; on the null image render_picture stops with an error
    // and writes no file.
    return bDrawn ? canvas.Take() : QImage();
}
