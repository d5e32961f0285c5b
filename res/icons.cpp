// SPDX-License-Identifier: MIT
#include "res/res_images.h"

#include "res/resource_ids.h"
#include "res/standard_palette.h"

#include <QList>
#include <QPixmap>

#include <array>

namespace {

// One character a pixel: a hexadecimal digit is a colour of the standard palette, '.' is
// transparent.
using IconRows = std::array<const char*, kIconSize>;

// The colour index just after those of the hexadecimal digits, which reach 15. LoadIconImage
// appends the transparent colour behind the standard palette, so this number is right only while
// that palette has 16 entries.
constexpr int kTransparent = 16;

// The program: a monitor showing a yellow F.
constexpr IconRows s_programIcon = {
    "................................",
    "................................",
    "..0000000000000000000000000000..",
    "..0FFFFFFFFFFFFFFFFFFFFFFFFF80..",
    "..0F77777777777777777777777780..",
    "..0F77777777777777777777777780..",
    "..0F7700000000000000000000F780..",
    "..0F7704444444444444444444F780..",
    "..0F77044444BBBBBB44444444F780..",
    "..0F77044E44BBBBBB04444F44F780..",
    "..0F77044444BB000004444444F780..",
    "..0F77044444BB044444444444F780..",
    "..0F77044444BBBBB444444444F780..",
    "..0F77044444BBBBB044444444F780..",
    "..0F77044444BB000044444444F780..",
    "..0F77044444BB044444444444F780..",
    "..0F77044444BB044444444444F780..",
    "..0F770444444004444444EE44F780..",
    "..0F7704444444444444444444F780..",
    "..0F7704444444444444444444F780..",
    "..0F777FFFFFFFFFFFFFFFFFFFF780..",
    "..0F77777777777777777777777780..",
    "..0F7777777777777777777AA77780..",
    "..0888888888888888888888888880..",
    "..0000000000000000000000000000..",
    "............08888880............",
    "............00000000............",
    ".......0FFFFFFFFFFFFFFFF0.......",
    ".......077777777777777770.......",
    ".......000000000000000000.......",
    "................................",
    "................................",
};

// The maker's emblem: a red diamond with a white T.
constexpr IconRows s_makerEmblem = {
    "................................",
    "...............00...............",
    "..............0990..............",
    ".............099990.............",
    "............09999990............",
    "...........0999999990...........",
    "..........099999999990..........",
    ".........09999999999990.........",
    "........0999999999999990........",
    ".......099999999999999910.......",
    "......09999FFFFFFFFFF99110......",
    ".....099999FFFFFFFFFF099110.....",
    "....09999999000FF00000999110....",
    "...099999999999FF099999999110...",
    "..0999999999999FF0999999999110..",
    ".09999999999999FF09999999999110.",
    ".09999999999999FF09999999999110.",
    "..0999999999999FF0999999999110..",
    "...099999999999FF099999999110...",
    "....09999999999FF09999999110....",
    ".....0999999999900999999110.....",
    "......09999999999999999110......",
    ".......099999999999999110.......",
    "........0119999999999110........",
    ".........01199999999110.........",
    "..........011999999110..........",
    "...........0119999110...........",
    "............01199110............",
    ".............011110.............",
    "..............0110..............",
    "...............00...............",
    "................................",
};

// The maker's further product: a floppy disk.
constexpr IconRows s_diskEmblem = {
    "................................",
    "................................",
    "...00000000000000000000000......",
    "...044444F77777777777784440.....",
    "...044444F777777744447844440....",
    "...044444F7777777444478444440...",
    "...044444F7777777444478444440...",
    "...044444F7777777444478444440...",
    "...044444F7777777444478444440...",
    "...044444F7777777444478444440...",
    "...044444F7777777444478444440...",
    "...044444F7777777777778444440...",
    "...04444444444444444444444440...",
    "...04444444444444444444444440...",
    "...04444444444444444444444440...",
    "...04449999999999999999994440...",
    "...04449999999999999999994440...",
    "...0444FFFFFFFFFFFFFFFFFF4440...",
    "...0444FFFFFFFFFFFFFFFFFF4440...",
    "...0444FF88888888888888FF4440...",
    "...0444FFFFFFFFFFFFFFFFFF4440...",
    "...0444FFFFFFFFFFFFFFFFFF4440...",
    "...0444FF88888888888888FF4440...",
    "...0444FFFFFFFFFFFFFFFFFF4440...",
    "...0444FFFFFFFFFFFFFFFFFF4440...",
    "...0444FF88888888888888FF4440...",
    "...0404FFFFFFFFFFFFFFFFFF4440...",
    "...0404FFFFFFFFFFFFFFFFFF4440...",
    "...0444FFFFFFFFFFFFFFFFFF4440...",
    "...00000000000000000000000000...",
    "................................",
    "................................",
};

// The family of guides: an open book under a star.
constexpr IconRows s_guidesEmblem = {
    "................................",
    "...............B................",
    "..............BBB...............",
    "...........BBBBBBBBB............",
    "............BBBBBBB00...........",
    ".............BBBBB00............",
    ".............BB0BB0.............",
    "............B.00.0B.............",
    ".............0.....0............",
    "................................",
    "................................",
    ".000000000000000000000000000000.",
    ".0FFFFFFFFFFFFF88FFFFFFFFFFFFF0.",
    ".0FFFFFFFFFFFFF88FFFFFFFFFFFFF0.",
    ".0FF8888888888F88F8888888888FF0.",
    ".0FFFFFFFFFFFFF88FFFFFFFFFFFFF0.",
    ".0FF8888888888F88F8888888888FF0.",
    ".0FFFFFFFFFFFFF88FFFFFFFFFFFFF0.",
    ".0FF8888888888F88F8888888888FF0.",
    ".0FFFFFFFFFFFFF88FFFFFFFFFFFFF0.",
    ".0FF8888888888F88F8888888888FF0.",
    ".0FFFFFFFFFFFFF88FFFFFFFFFFFFF0.",
    ".0FF8888888888F88F8888888888FF0.",
    ".0FFFFFFFFFFFFF88FFFFFFFFFFFFF0.",
    ".0FF8888888888F88F8888888888FF0.",
    ".0FFFFFFFFFFFFF88FFFFFFFFFFFFF0.",
    ".0FFFFFFFFFFFFF88FFFFFFFFFFFFF0.",
    ".444444444444444444444444444444.",
    "04444444444444444444444444444440",
    ".000000000000000000000000000000.",
    "................................",
    "................................",
};

// Maps an identifier to its pixel rows. The pointer leads to a static table, so it stays valid and
// is not freed; null means that there is no icon with this identifier. A new icon needs its rows
// above and a case here.
const IconRows* FindIconRows(UINT nIconID)
{
    switch (nIconID) {
    case IDR_MAINFRAME: return &s_programIcon;
    case IDI_TARNWICK: return &s_makerEmblem;
    case IDI_FURTHER_PRODUCT: return &s_diskEmblem;
    case IDI_GUIDE_FAMILY: return &s_guidesEmblem;
    default: return nullptr;
    }
}

// Turns one character of the rows into a colour index: '7' gives 7, 'B' gives 11 and '.' gives 16.
int PixelIndex(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    // Only capital letters count as digits; a lower-case 'b' would fall through and come out
    // transparent.
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    // Whatever is not a digit ends up here, so a mistyped character shows as a hole in the icon
    // and raises no error.
    return kTransparent;
}

} // namespace

// Converts the text rows to an indexed image at their drawn size, one byte a pixel. It works on
// QImage alone, so unlike LoadResIcon it does not depend on the application object.
QImage LoadIconImage(UINT nIconID)
{
    const IconRows* rows = FindIconRows(nIconID);
    // Must come before the loops, which read through the pointer; the caller sees an unknown
    // identifier as a null image.
    if (!rows)
        return {};
    // Its pixels are uninitialised until the loops below have written them.
    QImage image(kIconSize, kIconSize, QImage::Format_Indexed8);
    // A copy, because the icon needs one colour more than the shared palette offers.
    QList<QRgb> colours(kStandardPalette.begin(), kStandardPalette.end());
    // The alpha of 0 is what makes the pixel transparent; a plain qRgb(0, 0, 0) would be opaque
    // black. It has to be added last, so that the palette colours keep positions 0 to 15 and this
    // one gets the position held in kTransparent.
    colours.append(qRgba(0, 0, 0, 0));
    image.setColorTable(colours);
    for (int y = 0; y < kIconSize; ++y) {
        // Fetched for each row, so the code does not depend on how QImage lays out its rows in
        // memory.
        uchar* line = image.scanLine(y);
        // In row 8 of the program's icon, x = 0 is '.' and becomes 16, x = 2 is '0' and becomes 0,
        // and x = 12 is the first 'B' of the letter and becomes 11. Each row string must have at
        // least kIconSize characters, as its end is not checked.
        for (int x = 0; x < kIconSize; ++x)
            line[x] = static_cast<uchar>(PixelIndex((*rows)[y][x]));
    }
    return image;
}

// Makes an icon holding the same picture at four sizes, so that Qt finds a ready pixmap for
// screens of different pixel density. It creates QPixmap objects, which need a QGuiApplication to
// exist first.
QIcon LoadResIcon(UINT nIconID)
{
    const QImage image = LoadIconImage(nIconID);
    QIcon icon;
    // An unknown identifier gives an empty icon, and the scaling below never sees a null image.
    if (image.isNull())
        return icon;
    // The 32-pixel picture is stored at 32, 64, 96 and 128 pixels with the ratios 1 to 4, so each
    // of them measures 32 x 32 in device-independent units.
    for (int scale = 1; scale <= 4; ++scale) {
        // The fast transformation repeats whole pixels: at scale 3 each becomes a block of 3 x 3.
        // Smooth scaling would blend neighbouring colours and blur the edge towards the
        // transparent area.
        QPixmap pixmap = QPixmap::fromImage(
            image.scaled(image.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        // Set before the pixmap is added, because the icon keeps its own copy and would not see a
        // later change. Without the ratio the larger pixmaps would count as bigger icons and not
        // as denser versions of the same one.
        pixmap.setDevicePixelRatio(scale);
        icon.addPixmap(pixmap);
    }
    return icon;
}
