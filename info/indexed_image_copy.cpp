// SPDX-License-Identifier: MIT
#include "info/indexed_image_copy.h"

#include "platform/system/memory_pages.h"

#include <QRect>

#include <algorithm>
#include <array>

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
    for (const QRect& rect : region) {
        const QRect area = rect & placed;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const uchar* pIn = source.constScanLine(y - at.y()) + (area.left() - at.x());
            auto* pOut = reinterpret_cast<QRgb*>(pTarget + y * nTargetStride) + area.left();
            CopyRow(pIn, pOut, area.width(), colors);
        }
    }
    return true;
}
