// SPDX-License-Identifier: MIT
#include "toolbar_images.h"

#include <QPixmap>

#include <cstring>

namespace {

constexpr QRgb kButtonFace = qRgb(192, 192, 192);
constexpr QRgb kInk = qRgb(0, 0, 0);

// Capitals three pixels wide and seven high; each row is a string, '#' is ink.
struct Glyph
{
    char ch;
    const char* rows[7];
};

constexpr Glyph s_font[] = {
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

const Glyph* FindGlyph(char ch)
{
    for (const Glyph& glyph : s_font)
        if (glyph.ch == ch)
            return &glyph;
    return nullptr;
}

QImage BlankButton()
{
    QImage image(kToolbarImageWidth, kToolbarImageHeight, QImage::Format_RGB32);
    image.fill(kButtonFace);
    return image;
}

// Letters side by side with one blank column between them, centred on the button.
QImage Lettering(const char* pszText)
{
    const int count = static_cast<int>(std::strlen(pszText));
    const int width = count * 4 - 1;
    const int left = (kToolbarImageWidth - width) / 2;
    const int top = (kToolbarImageHeight - 7) / 2;
    QImage image = BlankButton();
    for (int i = 0; i < count; ++i) {
        const Glyph* glyph = FindGlyph(pszText[i]);
        if (!glyph)
            return {};
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 3; ++x)
                if (glyph->rows[y][x] == '#')
                    image.setPixel(left + i * 4 + x, top + y, kInk);
    }
    return image;
}

// A solid triangle with its point at (tipX, tipY), growing dx, dy per step for n steps:
// one of the two is zero, the other gives the direction.
void Triangle(QImage& image, int tipX, int tipY, int dx, int dy, int n)
{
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
        Triangle(image, 2, 7, 1, 0, 5);
        VerticalBars(image, 9);
    } else if (std::strcmp(pszName, "|||>") == 0) {
        VerticalBars(image, 2);
        Triangle(image, 13, 7, -1, 0, 5);
    } else if (std::strcmp(pszName, "=v") == 0) {
        HorizontalBars(image, 1);
        Triangle(image, 7, 12, 0, -1, 5);
    } else if (std::strcmp(pszName, "^=") == 0) {
        Triangle(image, 7, 1, 0, 1, 5);
        HorizontalBars(image, 9);
    } else {
        return {};
    }
    return image;
}

} // namespace

QImage ToolbarButtonImage(const char* pszName)
{
    if (!pszName || !*pszName)
        return {};
    if (FindGlyph(pszName[0]))
        return Lettering(pszName);
    return Shape(pszName);
}

QIcon ToolbarButtonIcon(const char* pszName)
{
    const QImage image = ToolbarButtonImage(pszName);
    QIcon icon;
    for (int scale = 1; scale <= 4; ++scale) {
        QPixmap pixmap = QPixmap::fromImage(
            image.scaled(image.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        pixmap.setDevicePixelRatio(scale);
        icon.addPixmap(pixmap);
    }
    return icon;
}
