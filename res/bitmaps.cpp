// SPDX-License-Identifier: MIT
#include "res/bitmaps.h"

#include "res/res_images.h"
#include "res/resource_ids.h"
#include "res/splash_picture.h"
#include "res/standard_palette.h"

#include <QList>

#include <array>
#include <iterator>

namespace {

// Supplies two pictures as 8-bit indexed images, chosen by resource identifier. The tip picture is
// built from text: each character of its pixel map is looked up in a small palette, and the
// position found there becomes the pixel value, so the order of that palette is also the order of
// the image's colour table. The splash picture skips this step and wraps pixel bytes that already
// are indices, giving them the standard palette. An identifier that is neither of the two yields a
// null image.
struct PaletteEntry
{
    char ch;
    QRgb rgb;
};

// Each character of the pixel map names one colour of the picture.
constexpr PaletteEntry s_tipPalette[] = {
    {'.', qRgb(251, 251, 246)},         // background
    {'w', qRgb(255, 255, 244)},         // glass highlight
    {'a', qRgb(255, 245, 192)},         // glass, lit
    {'b', qRgb(255, 233, 138)},         // glass
    {'c', qRgb(245, 211, 90)},          // glass, shaded
    {'d', qRgb(220, 172, 50)},          // glass, dark
    {'o', qRgb(140, 106, 30)},          // glass outline
    {'f', qRgb(224, 96, 28)},           // filament
    {'F', qRgb(255, 156, 40)},          // filament, hottest
    {'r', qRgb(242, 192, 64)},          // ray
    {'s', qRgb(248, 220, 140)},         // ray, fading
    {'g', qRgb(214, 214, 220)},         // metal, lit
    {'h', qRgb(160, 160, 170)},         // metal
    {'k', qRgb(110, 110, 120)},         // metal, shaded
    {'K', qRgb(60, 60, 68)},            // metal, dark
};

// Must equal the length of the strings in the pixel map, since the copy loop reads this many
// characters of a row and does not look for an earlier end.
constexpr int kTipPictureWidth = 73;
// Also sizes the row array. One row too many fails to compile, but one too few compiles and leaves
// a null pointer in the last place, which TipPicture would then read through; change the number
// and the rows together.
constexpr int kTipPictureHeight = 65;

// A lightbulb with its rays, lit from the upper left.
constexpr std::array<const char*, kTipPictureHeight> s_tipPixels = {
    "...................................sss...................................",
    "...................................sss...................................",
    ".......................ss..........sss..........ss.......................",
    ".......................ss..........rrr..........ss.......................",
    ".......................sss.........rrr.........sss.......................",
    "........................sr.........rrr.........rs........................",
    "........................rrr...................rrr........................",
    ".........................rr...................rr.........................",
    ".........................................................................",
    "................................ooooooooo................................",
    "..............................ooaabbbbbbboo..............................",
    "............................ooaaaaabbbbbbccoo............................",
    ".............sss..........ooaaaaaaaabbbbbbcccoo..........sss.............",
    ".............ssssr.......oawwwwaaaaabbbbbbccccdo.......rssss.............",
    "...............srrr.....oawwwwwaaaaabbbbbbcccccdo.....rrrs...............",
    ".................rr....oawwwwwwaaaaabbbbbbcccccddo....rr.................",
    ".......................oawwwwwaaaaabbbbbbbcccccddo.......................",
    "......................oawwwwwaaaaaabbbbbbbcccccdddo......................",
    "......................oaawwwaaaaaabbbbbbbccccccdddo......................",
    ".....................oaaaaaaaaaaabbbbbbbbcccccdddddo.....................",
    ".....................oaaaaaaaaaaabbbbbbbccccccdddddo.....................",
    "....................obaaaaaaaaabbbbbbbbcccccccddddddo....................",
    "....................obaaaaaaaabbbbbbbbbccccccdddddddo....................",
    "....................obbaaaaabbbbbaaabaaacccccdddddddo....................",
    "....................obbbbbbbbbbbbaFabaFaccccddddddddo....................",
    "..........sssrrr....obbbbbbbbbbbaafaaafaaccdddddddddo....rrrsss..........",
    "..........sssrrr....obbbbbbbbbbbafafafafaccdddddddddo....rrrsss..........",
    "....................obbbbbbbbbbaafafafafaaddddddddddo....................",
    "....................obbbbbbbbbbafaaafaaafaddddddddddo....................",
    "....................occbbbbbbccafacafacafaddddddddddo....................",
    ".....................occcccccccahacaaadahadddddddddo.....................",
    ".....................occcccccccchccccdddhddddddddddo.....................",
    "......................occccccccchcccddddhdddddddddo......................",
    "......................occccccccchcddddddhdddddddddo......................",
    ".......................occcccccdhdddddddhddddddddo.......................",
    ".......................oddddddddhdddddddhddddddddo.......................",
    "........................odddddddhdddddddhdddddddo........................",
    ".........................oddddddhdddddddhddddddo.........................",
    "..........................odddddhdddddddhdddddo..........................",
    "...........................oddddhdddddddhddddo...........................",
    "...........................occddhdddddddhddddo...........................",
    "...........................occcchdddddddhddddo...........................",
    "............................occchcccccddhdddo............................",
    "............................occchcccccddhdddo............................",
    "............................occchcccccddhdddo............................",
    "............................occchcccccddhdddo............................",
    "............................occchcccccddhdddo............................",
    "............................oooohooooooohoooo............................",
    "............................KggghhhhhhhhkkkkK............................",
    "............................KggghhhhhhhhkkkkK............................",
    "............................KhhhkkkkkkkkKKKKK............................",
    "............................KggghhhhhhhhkkkkK............................",
    "............................KggghhhhhhhhkkkkK............................",
    "............................KhhhkkkkkkkkKKKKK............................",
    "............................KggghhhhhhhhkkkkK............................",
    "............................KggghhhhhhhhkkkkK............................",
    "............................KhhhkkkkkkkkKKKKK............................",
    "..............................KgghhhhhhkkkK..............................",
    "................................KghhhhkkK................................",
    "..................................KkkkK..................................",
    ".................................KKKKKKK.................................",
    ".................................KKKKKKK.................................",
    "..................................KKKKK..................................",
    ".........................................................................",
    ".........................................................................",
};

// Searches the palette from the front and returns the position of the character, which is the
// pixel value: '.' gives 0, 'o' gives 6 and 'K' gives 14. Case matters, as 'f' (7) and 'F' (8) are
// two different colours. If a character were listed twice, the first entry would win.
int PaletteIndex(char ch)
{
    for (int i = 0; i < int(std::size(s_tipPalette)); ++i)
        if (s_tipPalette[i].ch == ch)
            return i;
    // A character without an entry becomes background, so the index stays inside the colour table.
    // This relies on '.' staying the first entry of the palette.
    return 0;
}

// Over the pixels drawn at build time: nothing to draw at a start, and no memory of its own
// until something writes to it.
QImage StoredSplashPicture()
{
    // The image refers to the pixel array and does not own it, so the array has to outlive the
    // image and its shared copies. The fourth argument is the number of bytes in a row: at one
    // byte a pixel it equals the width. Without it QImage would expect rows aligned to four bytes
    // and would skew a picture whose width is not a multiple of four.
    QImage picture(kSplashPicturePixels, kSplashPictureWidth, kSplashPictureHeight,
                   kSplashPictureWidth, QImage::Format_Indexed8);
    // The stored bytes are positions in this table, so reordering the standard palette would
    // recolour the picture without any change to its pixels.
    picture.setColorTable(QList<QRgb>(kStandardPalette.begin(), kStandardPalette.end()));
    return picture;
}

} // namespace

// Builds the picture anew on each call and keeps nothing between calls; a caller that shows it
// repeatedly does better to hold on to the result, which QImage shares cheaply when copied.
QImage TipPicture()
{
    // The constructor leaves the pixels uninitialised; the loops below give each of the 73 x 65 a
    // value.
    QImage image(kTipPictureWidth, kTipPictureHeight, QImage::Format_Indexed8);
    QList<QRgb> colours;
    // Appending in palette order is what makes a position returned by PaletteIndex select the
    // right colour: entry 10, 's', becomes colour 10, the fading ray.
    for (const PaletteEntry& entry : s_tipPalette)
        colours.append(entry.rgb);
    image.setColorTable(colours);
    for (int y = 0; y < kTipPictureHeight; ++y) {
        // The address is fetched for each row because QImage pads its rows to four bytes: 73
        // pixels occupy 76 bytes, so one pointer running on through the rows would drift by three
        // bytes a row.
        uchar* line = image.scanLine(y);
        // In the top row, x = 35 is the first 's', so that byte becomes 10. The cast loses
        // nothing, as the palette has 15 entries and the largest index is 14.
        for (int x = 0; x < kTipPictureWidth; ++x)
            line[x] = static_cast<uchar>(PaletteIndex(s_tipPixels[y][x]));
    }
    return image;
}

// The two pictures differ in cost: the splash wraps existing pixels, while the tip picture is
// allocated and filled on each call.
QImage LoadResBitmap(UINT nBitmapID)
{
    switch (nBitmapID) {
    case IDB_SPLASH: return StoredSplashPicture();
    case IDB_TIP_PICTURE: return TipPicture();
    // An unknown identifier is reported only through the null image, so callers test isNull().
    default: return {};
    }
}
