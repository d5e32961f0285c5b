// SPDX-License-Identifier: MIT
#include "res/toolbar_images.h"

#include "platform/kernel/picture_drawing.h"
#include "res/pixel_font.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

#include <cstring>

namespace {

// qRgb sets the alpha byte to 255, as it is in the pixels of an RGB32 image, so MapColours can
// compare whole pixel values with this constant.
constexpr QRgb kButtonFace = qRgb(192, 192, 192);
constexpr QRgb kInk = qRgb(0, 0, 0);

// Capitals three pixels wide.
constexpr PixelGlyph s_glyphs[] = {
    {'A', {".#.", "#.#", "#.#", "###", "#.#", "#.#", "#.#"}},
    {'B', {"##.", "#.#", "#.#", "##.", "#.#", "#.#", "##."}},
    {'C', {".##", "#..", "#..", "#..", "#..", "#..", ".##"}},
    {'D', {"##.", "#.#", "#.#", "#.#", "#.#", "#.#", "##."}},
    {'E', {"###", "#..", "#..", "###", "#..", "#..", "###"}},
    {'F', {"###", "#..", "#..", "##.", "#..", "#..", "#.."}},
    {'H', {"#.#", "#.#", "#.#", "###", "#.#", "#.#", "#.#"}},
    {'I', {"###", ".#.", ".#.", ".#.", ".#.", ".#.", "###"}},
    {'K', {"#.#", "#.#", "##.", "#..", "##.", "#.#", "#.#"}},
    {'L', {"#..", "#..", "#..", "#..", "#..", "#..", "###"}},
    {'N', {"#.#", "###", "###", "###", "#.#", "#.#", "#.#"}},
    {'O', {".#.", "#.#", "#.#", "#.#", "#.#", "#.#", ".#."}},
    {'P', {"##.", "#.#", "#.#", "##.", "#..", "#..", "#.."}},
    {'S', {".##", "#..", "#..", ".#.", "..#", "..#", "##."}},
    {'T', {"###", ".#.", ".#.", ".#.", ".#.", ".#.", ".#."}},
    {'W', {"#.#", "#.#", "#.#", "#.#", "###", "###", "#.#"}},
    {'X', {"#.#", "#.#", "#.#", ".#.", "#.#", "#.#", "#.#"}},
};

// The 3 must agree with the length of the glyph rows above.
constexpr PixelFont s_font{3, s_glyphs};

// A new QImage holds undefined pixels, so the fill is needed: MapColours would turn leftovers into
// ink.
QImage BlankButton()
{
    QImage image(kToolbarImageWidth, kToolbarImageHeight, QImage::Format_RGB32);
    image.fill(kButtonFace);
    return image;
}

// Letters side by side with one blank column between them, centred on the button.
QImage Lettering(const char* pszText)
{
    // "EXIT" takes 4 * 3 + 3 = 15 of the 16 columns, so left is 0 and the spare column falls on
    // the right; "ABT" takes 11 and starts at column 2. Five letters would need 19 columns and not
    // fit.
    const int left = (kToolbarImageWidth - s_font.TextWidth(pszText)) / 2;
    constexpr int top = (kToolbarImageHeight - kPixelGlyphHeight) / 2;
    QImage image = BlankButton();
    const bool bDrawn = s_font.Draw(pszText, [&image, left](int x, int y) {
        image.setPixel(left + x, top + y, kInk);
    });
    // A text that could not be drawn gives a null image rather than part of a word.
    return bDrawn ? image : QImage();
}

// A solid triangle with its point at (tipX, tipY), growing dx, dy per step for n steps:
// one of the two is zero, the other gives the direction.
void Triangle(QImage& image, int tipX, int tipY, int dx, int dy, int n)
{
    // Step 0 draws the point alone and each later step is two pixels wider, so n = 5 ends in a
    // base of nine. With the point at (2, 7) and dx = 1 it fills columns 2 to 6, with the base on
    // rows 3 to 11.
    for (int step = 0; step < n; ++step) {
        const int x = tipX + dx * step;
        const int y = tipY + dy * step;
        for (int spread = -step; spread <= step; ++spread) {
            if (dx != 0)
                image.setPixel(x, y + spread, kInk);
            else
                image.setPixel(x + spread, y, kInk);
        }
    }
}

// Bars stand two columns apart, which leaves one blank between them. Rows 3 to 11 match the base
// of a five-step triangle whose point is on row 7.
void VerticalBars(QImage& image, int firstX)
{
    for (int bar = 0; bar < 3; ++bar)
        for (int y = 3; y <= 11; ++y)
            image.setPixel(firstX + bar * 2, y, kInk);
}

void HorizontalBars(QImage& image, int firstY)
{
    for (int bar = 0; bar < 3; ++bar)
        for (int x = 3; x <= 12; ++x)
            image.setPixel(x, firstY + bar * 2, kInk);
}

QImage Shape(const char* pszName)
{
    QImage image = BlankButton();
    if (std::strcmp(pszName, "<|||") == 0) {
        // The point is at the left and the triangle ends in column 6; the bars take columns 9, 11
        // and 13.
        Triangle(image, 2, 7, 1, 0, 5);
        VerticalBars(image, 9);
    } else if (std::strcmp(pszName, "|||>") == 0) {
        VerticalBars(image, 2);
        // The mirror image of the picture above: bars in columns 2, 4 and 6, triangle from column
        // 13 back to 9.
        Triangle(image, 13, 7, -1, 0, 5);
    } else if (std::strcmp(pszName, "=v") == 0) {
        HorizontalBars(image, 1);
        // Growing upwards from row 12 to its base on row 8 makes the triangle point down, clear of
        // the bars on rows 1, 3 and 5.
        Triangle(image, 7, 12, 0, -1, 5);
    } else if (std::strcmp(pszName, "^=") == 0) {
        Triangle(image, 7, 1, 0, 1, 5);
        HorizontalBars(image, 9);
    } else {
        return {};
    }
    return image;
}

// The picture with its two colours replaced.
QImage MapColours(const QImage& image, QRgb face, QRgb ink)
{
    // The conversion guarantees 32-bit pixels, which the cast of the scan line to QRgb depends on.
    // The source picture is left unchanged.
    QImage mapped = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < mapped.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(mapped.scanLine(y));
        for (int x = 0; x < mapped.width(); ++x)
            line[x] = line[x] == kButtonFace ? face : ink;
    }
    return mapped;
}

// Holds both pictures already coloured and scales them on request. The colours are fixed at
// construction, so a changed palette needs a new icon.
class CToolbarIconEngine final : public QIconEngine
{
public:
    CToolbarIconEngine(QImage normal, QImage disabled)
        : m_normal(std::move(normal)), m_disabled(std::move(disabled))
    {
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    // size: the device pixels asked for, at this device pixel ratio.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State,
                         qreal scale) override
    {
        if (size.isEmpty())
            return {};
        // The size is already in device pixels and must not be multiplied by scale again. At 150 %
        // a 16 x 15 picture is asked for as 24 x 23, and the ratio set afterwards makes it count
        // as 16 wide.
        QPixmap pixmap = QPixmap::fromImage(
            ScaledByPixelAreas(mode == QIcon::Disabled ? m_disabled : m_normal, size));
        pixmap.setDevicePixelRatio(scale);
        return pixmap;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        // Only the disabled mode has its own picture; active and selected look like normal.
        DrawPicture(*painter, rect, mode == QIcon::Disabled ? m_disabled : m_normal);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }

    // The copy belongs to the caller; the pixels are shared between both until one is changed.
    QIconEngine* clone() const override { return new CToolbarIconEngine(*this); }

private:
    QImage m_normal;
    QImage m_disabled;
};

} // namespace

QImage ToolbarButtonImage(const char* pszName)
{
    // Separators in the toolbar table have a null name, so null is an expected input.
    if (!pszName || !*pszName)
        return {};
    // The first character decides: one with a glyph means lettering, another a shape. A new shape
    // name must therefore not begin with a letter of the font.
    if (s_font.Find(pszName[0]))
        return Lettering(pszName);
    return Shape(pszName);
}

QIcon ToolbarButtonIcon(const char* pszName, const QPalette& palette)
{
    const QImage image = ToolbarButtonImage(pszName);
    if (image.isNull())
        return {};
    // Both pictures take the face from the active group, so a disabled button differs in its ink
    // alone.
    const QRgb face = palette.color(QPalette::Active, QPalette::Button).rgb();
    // QIcon takes ownership of the engine.
    return QIcon(new CToolbarIconEngine(
        MapColours(image, face, palette.color(QPalette::Active, QPalette::ButtonText).rgb()),
        MapColours(image, face, palette.color(QPalette::Disabled, QPalette::ButtonText).rgb())));
}
