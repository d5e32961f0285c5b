// SPDX-License-Identifier: MIT
// The pictures drawn from their pixel sources: sizes, colours, masks, and whole-pixel
// enlargement.
#include "res/res_images.h"
#include "res/resource_ids.h"
#include "res/splash_picture.h"
#include "res/standard_palette.h"

#include <QSet>
#include <QTest>

namespace {

// The palette indices that an indexed image uses.
QSet<int> IndicesUsed(const QImage& image)
{
    QSet<int> used;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            used.insert(image.pixelIndex(x, y));
    return used;
}

} // namespace

class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    void splashIsA16ColourTitleCard()
    {
        const QImage picture = LoadResBitmap(IDB_SPLASH);
        QCOMPARE(picture.size(), QSize(520, 317));
        QCOMPARE(picture.format(), QImage::Format_Indexed8);
        const QList<QRgb> palette(kStandardPalette.begin(), kStandardPalette.end());
        QCOMPARE(picture.colorTable(), palette);
        const QSet<int> used = IndicesUsed(picture);
        for (int index : used)
            QVERIFY2(index >= 0 && index < 16, qPrintable(QString::number(index)));
        // Sky, panel with its light and dark edges, lettering: well over a handful.
        QVERIFY(used.size() >= 8);
        QVERIFY(used.contains(kLightGrey) && used.contains(kWhite) && used.contains(kBlack));
        // The same every time: drawn from fixed sources, no chance in it.
        QCOMPARE(LoadResBitmap(IDB_SPLASH), picture);
        // Carried as drawn when the program was built: the drawing as it stands now.
        QCOMPARE(picture, SplashPicture());
        // A copy that is written to has pixels of its own; the carried ones stay.
        QImage written = LoadResBitmap(IDB_SPLASH);
        written.setPixel(0, 0, kWhite);
        written.fill(kRed);
        QCOMPARE(written.pixelIndex(519, 316), int(kRed));
        QCOMPARE(LoadResBitmap(IDB_SPLASH), SplashPicture());
    }

    void unknownBitmapIsNull()
    {
        QVERIFY(LoadResBitmap(0).isNull());
        QVERIFY(LoadResBitmap(104).isNull());
        QVERIFY(!LoadResBitmap(IDB_TIP_PICTURE).isNull());
    }

    void icons_data()
    {
        QTest::addColumn<UINT>("id");
        QTest::newRow("128 the program") << IDR_MAINFRAME;
        QTest::newRow("129 the maker") << IDI_TARNWICK;
        QTest::newRow("130 the further product") << IDI_FURTHER_PRODUCT;
        QTest::newRow("135 the family of guides") << IDI_GUIDE_FAMILY;
    }

    void icons()
    {
        QFETCH(UINT, id);
        const QImage icon = LoadIconImage(id);
        QCOMPARE(icon.size(), QSize(32, 32));
        QCOMPARE(icon.format(), QImage::Format_Indexed8);
        const QList<QRgb> table = icon.colorTable();
        QCOMPARE(table.size(), qsizetype(17));
        QCOMPARE(table.mid(0, 16), QList<QRgb>(kStandardPalette.begin(), kStandardPalette.end()));
        QCOMPARE(qAlpha(table[16]), 0);
        const QSet<int> used = IndicesUsed(icon);
        // Drawn, with a mask round it.
        QVERIFY(used.contains(16));
        QVERIFY(used.size() >= 4);
        for (int index : used)
            QVERIFY(index >= 0 && index <= 16);
        // The four are four different pictures.
        for (UINT other : {IDR_MAINFRAME, IDI_TARNWICK, IDI_FURTHER_PRODUCT, IDI_GUIDE_FAMILY})
            if (other != id)
                QVERIFY(LoadIconImage(other) != icon);
    }

    void unknownIconIsNull()
    {
        QVERIFY(LoadIconImage(131).isNull());
        QVERIFY(LoadResIcon(131).isNull());
    }

    // At 200 % every pixel of the icon is a 2 x 2 block of its own colour: nothing
    // blurred, nothing shifted.
    void iconEnlargesByWholePixels_data()
    {
        QTest::addColumn<int>("scale");
        QTest::newRow("200 %") << 2;
        QTest::newRow("300 %") << 3;
    }

    void iconEnlargesByWholePixels()
    {
        QFETCH(int, scale);
        const QImage base = LoadIconImage(IDR_MAINFRAME).convertToFormat(QImage::Format_ARGB32);
        const QImage large = LoadResIcon(IDR_MAINFRAME)
                                 .pixmap(QSize(32, 32), qreal(scale))
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(large.size(), QSize(32, 32) * scale);
        for (int y = 0; y < large.height(); ++y)
            for (int x = 0; x < large.width(); ++x)
                QCOMPARE(large.pixel(x, y), base.pixel(x / scale, y / scale));
    }
};

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
