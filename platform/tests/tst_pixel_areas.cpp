// SPDX-License-Identifier: MIT
// Scaling by pixel areas against its definition: the picture enlarged by whole pixels until
// both grids meet, then each result pixel the mean of the block it covers there.
#include "platform/pictures/pixel_areas.h"

#include <QTest>

#include <cstdint>
#include <random>
#include <vector>

namespace {

struct Picture
{
    int nWidth = 0;
    int nHeight = 0;
    std::ptrdiff_t nStride = 0;
    std::vector<std::uint32_t> pixels;

    Picture(int nW, int nH, std::ptrdiff_t nPad = 0)
        : nWidth(nW), nHeight(nH), nStride(nW + nPad),
          pixels(static_cast<std::size_t>(nStride * nH), 0xdeadbeef)
    {
    }
    std::uint32_t& At(int x, int y) { return pixels[static_cast<std::size_t>(y * nStride + x)]; }
    PixelRows Rows() { return {pixels.data(), nWidth, nHeight, nStride}; }
    ConstPixelRows Source() const { return {pixels.data(), nWidth, nHeight, nStride}; }
};

// Each target pixel as the mean over its block of the picture enlarged nTargetWidth times
// across and nTargetHeight times down, where every target pixel covers exactly
// nWidth x nHeight of the enlarged pixels.
Picture ByDefinition(Picture& source, int nTargetWidth, int nTargetHeight)
{
    Picture target(nTargetWidth, nTargetHeight);
    const unsigned long long nBlock =
        static_cast<unsigned long long>(source.nWidth) * source.nHeight;
    for (int y = 0; y < nTargetHeight; ++y) {
        for (int x = 0; x < nTargetWidth; ++x) {
            unsigned long long sums[4] = {};
            for (int by = y * source.nHeight; by < (y + 1) * source.nHeight; ++by)
                for (int bx = x * source.nWidth; bx < (x + 1) * source.nWidth; ++bx) {
                    const std::uint32_t pixel = source.At(bx / nTargetWidth, by / nTargetHeight);
                    for (int channel = 0; channel < 4; ++channel)
                        sums[channel] += (pixel >> (8 * channel)) & 0xff;
                }
            std::uint32_t pixel = 0;
            for (int channel = 0; channel < 4; ++channel)
                pixel |= static_cast<std::uint32_t>((sums[channel] + nBlock / 2) / nBlock)
                         << (8 * channel);
            target.At(x, y) = pixel;
        }
    }
    return target;
}

} // namespace

class TestPixelAreas : public QObject
{
    Q_OBJECT

private slots:
    void meetsTheDefinition_data()
    {
        QTest::addColumn<QSize>("from");
        QTest::addColumn<QSize>("to");
        QTest::newRow("same size") << QSize(9, 7) << QSize(9, 7);
        QTest::newRow("200 %") << QSize(9, 7) << QSize(18, 14);
        QTest::newRow("300 %") << QSize(5, 4) << QSize(15, 12);
        QTest::newRow("150 %, a toolbar picture") << QSize(16, 15) << QSize(24, 23);
        QTest::newRow("125 %") << QSize(16, 15) << QSize(20, 19);
        QTest::newRow("175 %") << QSize(8, 6) << QSize(14, 11);
        QTest::newRow("just under 200 %") << QSize(26, 16) << QSize(51, 31);
        QTest::newRow("smaller") << QSize(12, 10) << QSize(7, 5);
        QTest::newRow("wider and lower") << QSize(10, 10) << QSize(15, 6);
        QTest::newRow("one pixel") << QSize(1, 1) << QSize(3, 2);
    }

    void meetsTheDefinition()
    {
        QFETCH(QSize, from);
        QFETCH(QSize, to);
        // Rows with pixels to spare after them: only the picture's own are read.
        Picture source(from.width(), from.height(), 3);
        std::mt19937 random(from.width() * 131 + to.height());
        for (int y = 0; y < from.height(); ++y)
            for (int x = 0; x < from.width(); ++x) {
                // Premultiplied: no colour above its alpha.
                const std::uint32_t alpha = random() % 2 ? 0xff : random() % 256;
                std::uint32_t pixel = alpha << 24;
                for (int channel = 0; channel < 3; ++channel)
                    pixel |= (alpha ? random() % (alpha + 1) : 0) << (8 * channel);
                source.At(x, y) = pixel;
            }
        Picture target(to.width(), to.height(), 2);
        ScaleByPixelAreas(source.Source(), target.Rows());
        const Picture expected = ByDefinition(source, to.width(), to.height());
        for (int y = 0; y < to.height(); ++y)
            for (int x = 0; x < to.width(); ++x)
                QVERIFY2(target.At(x, y) == expected.pixels[y * to.width() + x],
                         qPrintable(QString("pixel %1, %2").arg(x).arg(y)));
        // The padding is left alone.
        QCOMPARE(target.At(to.width(), 0), 0xdeadbeefu);
    }

    // The fault of a nearest-pixel enlargement by a fraction: a stroke one pixel wide is
    // one screen pixel wide in one place and two in the next. Here each weighs the same
    // ink wherever it stands.
    void everyStrokeWeighsTheSame_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("scaled");
        QTest::newRow("150 %") << 16 << 24;
        QTest::newRow("125 %") << 16 << 20;
        QTest::newRow("133 %") << 15 << 20;
    }

    void everyStrokeWeighsTheSame()
    {
        QFETCH(int, width);
        QFETCH(int, scaled);
        for (int stroke = 0; stroke < width; ++stroke) {
            Picture source(width, 1);
            for (int x = 0; x < width; ++x)
                source.At(x, 0) = x == stroke ? 0xff000000 : 0xffffffff;
            Picture target(scaled, 1);
            ScaleByPixelAreas(source.Source(), target.Rows());
            int ink = 0;
            for (int x = 0; x < scaled; ++x)
                ink += 255 - static_cast<int>(target.At(x, 0) & 0xff);
            // Its share of the width, give or take the rounding of each pixel.
            QVERIFY2(qAbs(ink - 255 * scaled / width) <= 2,
                     qPrintable(QString("stroke %1: %2").arg(stroke).arg(ink)));
        }
    }

    void emptyWritesNothing()
    {
        Picture source(4, 4);
        Picture target(2, 2);
        ScaleByPixelAreas({source.pixels.data(), 0, 4, 4}, target.Rows());
        ScaleByPixelAreas(source.Source(), {target.pixels.data(), 2, 0, 2});
        QCOMPARE(target.At(0, 0), 0xdeadbeefu);
    }
};

QTEST_APPLESS_MAIN(TestPixelAreas)
#include "tst_pixel_areas.moc"
