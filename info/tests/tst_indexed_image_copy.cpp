// SPDX-License-Identifier: MIT
// Copying an indexed picture into 32-bit pixels: the colours the toolkit's own conversion
// gives, inside the region and the target only, and nothing at all into other formats.
#include "info/indexed_image_copy.h"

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

// Rows long enough to be copied many pixels at a time, of twenty colours: the first row in
// the first sixteen, the second with one index past them, the third with one past the
// table (black), each row ending in a piece shorter than the others.
QImage WideSource()
{
    QImage image(37, 3, QImage::Format_Indexed8);
    QList<QRgb> table;
    for (int i = 0; i < 20; ++i)
        table.append(qRgb(i * 12, 255 - i * 7, (i * 53) % 256));
    image.setColorTable(table);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, uint((x * 7 + y) % 16));
    image.setPixel(20, 1, 17);
    image.setPixel(3, 2, 200);
    return image;
}

} // namespace

class TestIndexedImageCopy : public QObject
{
    Q_OBJECT

private slots:
    void copiesInsideRegionAndTarget_data()
    {
        QTest::addColumn<QImage>("source");
        QTest::addColumn<int>("format");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QRegion>("region");
        const QRegion all(0, 0, 40, 8);
        QTest::newRow("RGB32, whole") << Source() << int(QImage::Format_RGB32) << QPoint(0, 0)
                                      << all;
        QTest::newRow("ARGB32, offset") << Source() << int(QImage::Format_ARGB32)
                                        << QPoint(2, 1) << all;
        QTest::newRow("premultiplied, past the edge")
            << Source() << int(QImage::Format_ARGB32_Premultiplied) << QPoint(5, 6) << all;
        QTest::newRow("RGB32, two pieces of region")
            << Source() << int(QImage::Format_RGB32) << QPoint(1, 1)
            << (QRegion(0, 0, 3, 2) + QRegion(4, 3, 4, 5));
        QTest::newRow("RGB32, left of and above the target")
            << Source() << int(QImage::Format_RGB32) << QPoint(-2, -3) << all;
        QTest::newRow("wide rows, whole") << WideSource() << int(QImage::Format_RGB32)
                                          << QPoint(1, 2) << all;
        QTest::newRow("wide rows, from an odd column")
            << WideSource() << int(QImage::Format_ARGB32) << QPoint(0, 0)
            << QRegion(3, 0, 30, 3);
    }

    void copiesInsideRegionAndTarget()
    {
        QFETCH(QImage, source);
        QFETCH(int, format);
        QFETCH(QPoint, at);
        QFETCH(QRegion, region);
        const QImage expected = source.convertToFormat(QImage::Format_RGB32);
        QImage target(40, 8, QImage::Format(format));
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
