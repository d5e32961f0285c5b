// SPDX-License-Identifier: MIT
// Copying an indexed picture into 32-bit pixels: the colours the toolkit's own conversion
// gives, inside the region and the target only, and nothing at all into other formats.
#include "indexed_image_copy.h"

#include <QTest>

namespace {

// 5 x 4 pixels of four colours, every index in a different place.
QImage Source()
{
    QImage image(5, 4, QImage::Format_Indexed8);
    image.setColorTable({qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 128, 0), qRgb(12, 34, 56)});
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, uint((x + 2 * y) % 4));
    return image;
}

} // namespace

class TestIndexedImageCopy : public QObject
{
    Q_OBJECT

private slots:
    void copiesInsideRegionAndTarget_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QRegion>("region");
        const QRegion all(0, 0, 8, 8);
        QTest::newRow("RGB32, whole") << int(QImage::Format_RGB32) << QPoint(0, 0) << all;
        QTest::newRow("ARGB32, offset") << int(QImage::Format_ARGB32) << QPoint(2, 1) << all;
        QTest::newRow("premultiplied, past the edge")
            << int(QImage::Format_ARGB32_Premultiplied) << QPoint(5, 6) << all;
        QTest::newRow("RGB32, two pieces of region")
            << int(QImage::Format_RGB32) << QPoint(1, 1)
            << (QRegion(0, 0, 3, 2) + QRegion(4, 3, 4, 5));
        QTest::newRow("RGB32, left of and above the target")
            << int(QImage::Format_RGB32) << QPoint(-2, -3) << all;
    }

    void copiesInsideRegionAndTarget()
    {
        QFETCH(int, format);
        QFETCH(QPoint, at);
        QFETCH(QRegion, region);
        const QImage source = Source();
        const QImage expected = source.convertToFormat(QImage::Format_RGB32);
        QImage target(8, 8, QImage::Format(format));
        target.fill(Qt::magenta);
        QVERIFY(CopyIndexedImage(source, target, at, region));
        for (int y = 0; y < target.height(); ++y)
            for (int x = 0; x < target.width(); ++x) {
                const QPoint in = QPoint(x, y) - at;
                const bool bCopied = region.contains(QPoint(x, y)) && source.rect().contains(in);
                const QRgb want = bCopied ? expected.pixel(in) : QColor(Qt::magenta).rgb();
                if (target.pixel(x, y) != want)
                    QFAIL(qPrintable(QString("pixel %1, %2 differs").arg(x).arg(y)));
            }
    }

    void leavesOtherFormatsAlone_data()
    {
        QTest::addColumn<int>("sourceFormat");
        QTest::addColumn<int>("targetFormat");
        QTest::newRow("16-bit target") << int(QImage::Format_Indexed8) << int(QImage::Format_RGB16);
        QTest::newRow("24-bit target") << int(QImage::Format_Indexed8) << int(QImage::Format_RGB888);
        QTest::newRow("32-bit source") << int(QImage::Format_RGB32) << int(QImage::Format_RGB32);
    }

    void leavesOtherFormatsAlone()
    {
        QFETCH(int, sourceFormat);
        QFETCH(int, targetFormat);
        const QImage source = Source().convertToFormat(QImage::Format(sourceFormat));
        QImage target(8, 8, QImage::Format(targetFormat));
        target.fill(Qt::magenta);
        const QImage before = target.copy();
        QVERIFY(!CopyIndexedImage(source, target, QPoint(0, 0), QRegion(target.rect())));
        QCOMPARE(target, before);
    }

    // A target that shares its pixels with another image is not written: the other would
    // change with it, or the copy land in a detached image nobody shows.
    void leavesSharedTargetAlone()
    {
        QImage target(8, 8, QImage::Format_RGB32);
        target.fill(Qt::magenta);
        const QImage other = target;
        QVERIFY(!CopyIndexedImage(Source(), target, QPoint(0, 0), QRegion(target.rect())));
        QCOMPARE(other.pixel(0, 0), QColor(Qt::magenta).rgb());
    }
};

QTEST_GUILESS_MAIN(TestIndexedImageCopy)
#include "tst_indexed_image_copy.moc"
