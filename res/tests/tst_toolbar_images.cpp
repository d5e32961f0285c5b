// SPDX-License-Identifier: MIT
// The toolbar's pictures as they reach the screen: in the desktop's colours, and even at
// every scale, fractional ones included.
#include "platform/kernel/picture_drawing.h"
#include "platform/resources/resource_tables.h"
#include "platform/resources/toolbar_table.h"
#include "res/program_tables.h"
#include "res/toolbar_images.h"

#include <QIcon>
#include <QPixmap>
#include <QSet>
#include <QTest>

#include <cmath>

namespace {

// Checks the toolbar pictures twice: first as drawn, in black on grey, and then as icons in a
// light and a dark palette at several scales. The source picture serves as the reference for the
// icon, whose pixels are each traced back to the source pixel that covers them. The grey here must
// equal the button face colour used for drawing, since it decides whether face or ink is expected.
constexpr QRgb kGrey192 = 0xffc0c0c0;

QPalette DesktopPalette(bool bDark)
{
    QPalette palette;
    // Without a colour group, setColor sets the role for all groups, so lookups in the active
    // group find these colours.
    palette.setColor(QPalette::Button, bDark ? QColor(60, 60, 64) : QColor(239, 239, 239));
    palette.setColor(QPalette::ButtonText, bDark ? QColor(230, 230, 230) : QColor(0, 0, 0));
    return palette;
}

} // namespace

class TestToolbarImages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        AfxSetResourceTables(&ProgramTables());
        QVERIFY(!ToolbarButtons().empty());
    }

    void resourcePicturesAreBlackOnGrey()
    {
        for (const ToolbarButtonDef& button : ToolbarButtons()) {
            if (!button.nCommand)
                continue;
            const QImage image = ToolbarButtonImage(button.pszImage);
            QCOMPARE(image.size(), QSize(16, 15));
            QSet<QRgb> colours;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    colours.insert(image.pixel(x, y));
            // Equality demands that both colours occur and that no third one does, so a blank
            // button fails too.
            QCOMPARE(colours, QSet<QRgb>({kGrey192, 0xff000000}));
        }
    }

    void iconsFollowThePictureRule_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<qreal>("scale");
        for (bool dark : {false, true})
            for (qreal scale : {1.0, 1.25, 1.5, 2.0, 3.0})
                QTest::addRow("%s, %g", dark ? "dark" : "light", scale) << dark << scale;
    }

    // In the desktop's colours by the rule for all the pictures: at a whole scale each
    // picture pixel a block of the face or the ink, nothing in between; at any scale each
    // picture pixel weighing the same (scaled by pixel areas), where the nearest pixel at
    // 150 % gives strokes one and two pixels wide by turns ("ABT" reads "HBT").
    void iconsFollowThePictureRule()
    {
        QFETCH(bool, dark);
        QFETCH(qreal, scale);
        const QPalette palette = DesktopPalette(dark);
        const QRgb face = palette.color(QPalette::Button).rgb();
        const QRgb ink = palette.color(QPalette::ButtonText).rgb();
        const bool bWhole = scale == std::floor(scale);
        for (const ToolbarButtonDef& button : ToolbarButtons()) {
            if (!button.nCommand)
                continue;
            const QIcon icon = ToolbarButtonIcon(button.pszImage, palette);
            const QPixmap pixmap = icon.pixmap(QSize(16, 15), scale);
            QCOMPARE(pixmap.devicePixelRatio(), scale);
            QCOMPARE(pixmap.size(), QSize(int(std::ceil(16 * scale)),
                                          int(std::ceil(15 * scale))));
            const QImage image = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
            QImage coloured = ToolbarButtonImage(button.pszImage);
            for (int y = 0; y < coloured.height(); ++y)
                for (int x = 0; x < coloured.width(); ++x)
                    coloured.setPixel(x, y, coloured.pixel(x, y) == kGrey192 ? face : ink);
            const QImage expected = ScaledByPixelAreas(coloured, image.size());
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QRgb pixel = image.pixel(x, y);
                    QVERIFY2(pixel == expected.pixel(x, y) && (!bWhole || pixel == face
                                                               || pixel == ink),
                             qPrintable(QString("%1: pixel %2, %3")
                                            .arg(button.pszImage).arg(x).arg(y)));
                }
            }
        }
    }
};

// Pixmaps need a GUI application object, which this macro creates.
QTEST_MAIN(TestToolbarImages)
#include "tst_toolbar_images.moc"
