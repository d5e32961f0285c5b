// SPDX-License-Identifier: MIT
#include "info/indexed_image_copy.h"

#include "platform/system/memory_pages.h"

#include <QRect>

#include <algorithm>
#include <array>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define FABLOR_SHUFFLE_COPY 1
#endif

namespace {

using Colors = std::array<QRgb, 256>;

void CopyRow(const uchar* pIn, QRgb* pOut, int n, const Colors& colors)
{
    // Four at a time: the loop's own counting is most of a pixel's cost otherwise.
    for (; n >= 4; n -= 4, pIn += 4, pOut += 4) {
        pOut[0] = colors[pIn[0]];
        pOut[1] = colors[pIn[1]];
        pOut[2] = colors[pIn[2]];
        pOut[3] = colors[pIn[3]];
    }
    for (; n > 0; --n)
        *pOut++ = colors[*pIn++];
}

#ifdef FABLOR_SHUFFLE_COPY
// Sixteen pixels at a time while their indices lie in the first sixteen colours, as in a
// 16-colour picture: one byte shuffle looks up a byte of all sixteen colours.
class CShuffleCopy
{
public:
    static bool Available()
    {
        static const bool s_bAvailable = __builtin_cpu_supports("ssse3");
        return s_bAvailable;
    }

    explicit CShuffleCopy(const Colors& colors) : m_colors(colors)
    {
        for (std::size_t i = 0; i < 16; ++i)
            for (std::size_t c = 0; c < 4; ++c)
                m_planes[c][i] = static_cast<uchar>(colors[i] >> (8 * c));
    }

    __attribute__((target("ssse3"))) void Row(const uchar* pIn, QRgb* pOut, int n) const
    {
        const auto plane = [this](std::size_t c) {
            return _mm_load_si128(reinterpret_cast<const __m128i*>(m_planes[c]));
        };
        const __m128i blue = plane(0), green = plane(1), red = plane(2), alpha = plane(3);
        const __m128i last = _mm_set1_epi8(15);
        for (; n >= 16; n -= 16, pIn += 16, pOut += 16) {
            const __m128i indices = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pIn));
            const __m128i inTable = _mm_cmpeq_epi8(_mm_max_epu8(indices, last), last);
            if (_mm_movemask_epi8(inTable) != 0xFFFF) {
                CopyRow(pIn, pOut, 16, m_colors); // an index past the sixteen
                continue;
            }
            const __m128i b = _mm_shuffle_epi8(blue, indices);
            const __m128i g = _mm_shuffle_epi8(green, indices);
            const __m128i r = _mm_shuffle_epi8(red, indices);
            const __m128i a = _mm_shuffle_epi8(alpha, indices);
            const __m128i bgLow = _mm_unpacklo_epi8(b, g), bgHigh = _mm_unpackhi_epi8(b, g);
            const __m128i raLow = _mm_unpacklo_epi8(r, a), raHigh = _mm_unpackhi_epi8(r, a);
            auto* pWords = reinterpret_cast<__m128i*>(pOut);
            _mm_storeu_si128(pWords, _mm_unpacklo_epi16(bgLow, raLow));
            _mm_storeu_si128(pWords + 1, _mm_unpackhi_epi16(bgLow, raLow));
            _mm_storeu_si128(pWords + 2, _mm_unpacklo_epi16(bgHigh, raHigh));
            _mm_storeu_si128(pWords + 3, _mm_unpackhi_epi16(bgHigh, raHigh));
        }
        CopyRow(pIn, pOut, n, m_colors);
    }

private:
    const Colors& m_colors;
    alignas(16) uchar m_planes[4][16] = {};
};
#endif

} // namespace

bool CopyIndexedImage(const QImage& source, QImage& target, QPoint at, const QRegion& region)
{
    const QImage::Format format = target.format();
    if (source.format() != QImage::Format_Indexed8
        || (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32
            && format != QImage::Format_ARGB32_Premultiplied)
        || !target.isDetached())
        return false;
    // Opaque, so the same words in all three formats; an index past the table is black.
    Colors colors;
    colors.fill(0xFF000000u);
    const QList<QRgb> table = source.colorTable();
    for (qsizetype i = 0; i < std::min<qsizetype>(table.size(), 256); ++i)
        colors[std::size_t(i)] = table[i] | 0xFF000000u;
    const QRect placed = QRect(at, source.size()) & target.rect();
    uchar* const pTarget = target.bits();
    const qsizetype nTargetStride = target.bytesPerLine();
    // A window's pixels are fresh at its first paint: their pages are backed at once.
    if (const QRect bounds = region.boundingRect() & placed; !bounds.isEmpty()) {
        uchar* const pFirst = pTarget + bounds.top() * nTargetStride + bounds.left() * 4;
        const uchar* const pEnd = pTarget + bounds.bottom() * nTargetStride
                                  + (bounds.right() + 1) * 4;
        PreparePagesForWriting(pFirst, std::size_t(pEnd - pFirst));
    }
#ifdef FABLOR_SHUFFLE_COPY
    const bool bShuffle = CShuffleCopy::Available();
    const CShuffleCopy shuffle(colors);
#endif
    for (const QRect& rect : region) {
        const QRect area = rect & placed;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const uchar* pIn = source.constScanLine(y - at.y()) + (area.left() - at.x());
            auto* pOut = reinterpret_cast<QRgb*>(pTarget + y * nTargetStride) + area.left();
#ifdef FABLOR_SHUFFLE_COPY
            if (bShuffle) {
                shuffle.Row(pIn, pOut, area.width());
                continue;
            }
#endif
            CopyRow(pIn, pOut, area.width(), colors);
        }
    }
    return true;
}
