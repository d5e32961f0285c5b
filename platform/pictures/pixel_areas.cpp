// SPDX-License-Identifier: MIT
#include "platform/pictures/pixel_areas.h"

#include <algorithm>
#include <vector>

namespace {

// Along one axis, what a target pixel covers: source pixels from nFirst on, with their
// shares. In units where a source pixel is nTarget long and a target pixel nSource, so
// that every share is a whole number and a target pixel's shares add up to nSource.
struct Coverage
{
    int nFirst = 0;
    std::vector<int> shares;
};

// Lays both pixel rows on one line of length nSource * nTarget and measures the overlaps. From 2
// pixels to 3, the targets span 0-2, 2-4 and 4-6 and the sources 0-3 and 3-6, so the shares are
// {2}, {1, 1} and {2}.
std::vector<Coverage> CoverageAlong(int nSource, int nTarget)
{
    std::vector<Coverage> coverage(static_cast<std::size_t>(nTarget));
    for (int t = 0; t < nTarget; ++t) {
        const long long begin = static_cast<long long>(t) * nSource;
        const long long end = begin + nSource;
        Coverage& cover = coverage[static_cast<std::size_t>(t)];
        cover.nFirst = static_cast<int>(begin / nTarget);
        // A source pixel that only touches the end is left out, so no share is zero and the last
        // target pixel does not reach past the source.
        for (long long s = cover.nFirst; s * nTarget < end; ++s) {
            const long long from = std::max(begin, s * nTarget);
            const long long to = std::min(end, (s + 1) * nTarget);
            cover.shares.push_back(static_cast<int>(to - from));
        }
    }
    return coverage;
}

} // namespace

void ScaleByPixelAreas(const ConstPixelRows& source, const PixelRows& target)
{
    if (source.nWidth <= 0 || source.nHeight <= 0 || target.nWidth <= 0
        || target.nHeight <= 0)
        return;
    // A whole-number enlargement covers each result pixel with one picture pixel.
    if (target.nWidth % source.nWidth == 0 && target.nHeight % source.nHeight == 0) {
        // From 16 to 32 pixels this is 2, and result pixels 0 and 1 both read picture pixel 0; at
        // equal sizes it is 1, a plain copy.
        const int nAcross = target.nWidth / source.nWidth;
        const int nDown = target.nHeight / source.nHeight;
        for (int y = 0; y < target.nHeight; ++y) {
            // Strides count pixels, not bytes, as the pointers are to 32-bit pixels.
            const std::uint32_t* pIn = source.pPixels + (y / nDown) * source.nStride;
            std::uint32_t* pOut = target.pPixels + y * target.nStride;
            for (int x = 0; x < target.nWidth; ++x)
                pOut[x] = pIn[x / nAcross];
        }
        return;
    }
    const std::vector<Coverage> across = CoverageAlong(source.nWidth, target.nWidth);
    const std::vector<Coverage> down = CoverageAlong(source.nHeight, target.nHeight);
    // The shares across add up to the source's width and those down to its height, so this is the
    // total weight behind each result pixel.
    const unsigned long long whole =
        static_cast<unsigned long long>(source.nWidth) * source.nHeight;
    for (int y = 0; y < target.nHeight; ++y) {
        const Coverage& rows = down[static_cast<std::size_t>(y)];
        std::uint32_t* pOut = target.pPixels + y * target.nStride;
        for (int x = 0; x < target.nWidth; ++x) {
            const Coverage& columns = across[static_cast<std::size_t>(x)];
            unsigned long long sums[4] = {};
            for (std::size_t r = 0; r < rows.shares.size(); ++r) {
                const std::uint32_t* pIn = source.pPixels
                                           + (rows.nFirst + static_cast<int>(r)) * source.nStride
                                           + columns.nFirst;
                for (std::size_t c = 0; c < columns.shares.size(); ++c) {
                    // The share of the row times that of the column is the area the two pixels
                    // have in common.
                    const unsigned long long share =
                        static_cast<unsigned long long>(rows.shares[r]) * columns.shares[c];
                    const std::uint32_t pixel = pIn[c];
                    // Each byte is summed apart from the others, so no channel carries into its
                    // neighbour.
                    for (int channel = 0; channel < 4; ++channel)
                        sums[channel] += share * ((pixel >> (8 * channel)) & 0xff);
                }
            }
            std::uint32_t pixel = 0;
            // Adding half the weight rounds to nearest: 0 and 255 in equal shares of 1, with a
            // whole of 2, give (255 + 1) / 2 = 128. A sum is at most 255 times the whole, so the
            // result fits its byte.
            for (int channel = 0; channel < 4; ++channel)
                pixel |= static_cast<std::uint32_t>((sums[channel] + whole / 2) / whole)
                         << (8 * channel);
            pOut[x] = pixel;
        }
    }
}
