// SPDX-License-Identifier: MIT
// Scaling a picture by the areas of its pixels: each pixel of the result takes the colours
// of the picture's pixels in the shares in which they cover it. So every picture pixel
// weighs the same at any scale, where a nearest-pixel enlargement by 1.5 draws every other
// row and column twice; at a whole-number enlargement each becomes a block of its own
// colour, as the nearest pixel gives. It is the smooth scale of the picture enlarged by
// whole pixels to a size from which the result is a whole-number reduction.
#pragma once

#include <cstddef>
#include <cstdint>

// 32-bit pixels of four 8-bit channels, premultiplied where they carry alpha; the rows
// nStride pixels apart.
template <class TPixel>
struct PixelRowsOf
{
    TPixel* pPixels;
    int nWidth;
    int nHeight;
    std::ptrdiff_t nStride;
};
using PixelRows = PixelRowsOf<std::uint32_t>;
using ConstPixelRows = PixelRowsOf<const std::uint32_t>;

// Fills target with source scaled by pixel areas; either may be the larger. Nothing is
// written when either is empty.
void ScaleByPixelAreas(const ConstPixelRows& source, const PixelRows& target);
