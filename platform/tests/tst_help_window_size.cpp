// SPDX-License-Identifier: MIT
// The help window's first size on work areas from a small laptop to a large desktop, at
// the scales the browser may run at: all of it on the work area, centred there, readable
// where the screen has room, and nearly the whole width where it has little.
#include "platform/desktop/program_window.h"

#include <QTest>

class TestHelpWindowSize : public QObject
{
    Q_OBJECT

private slots:
    void firstSize_data()
    {
        QTest::addColumn<QRect>("workArea");    // in the display's pixels
        QTest::addColumn<qreal>("ratio");       // display pixels to a unit of the browser
        QTest::addColumn<QSize>("atLeast");
        // The work area leaves out a panel, here at the top or the left.
        QTest::newRow("1280x1024") << QRect(0, 0, 1280, 1024) << 1.0 << QSize(900, 650);
        QTest::newRow("1280x1024 below a panel") << QRect(0, 28, 1280, 996) << 1.0
                                                 << QSize(900, 650);
        QTest::newRow("1920x1080 beside a dock") << QRect(64, 0, 1856, 1080) << 1.0
                                                 << QSize(1200, 800);
        QTest::newRow("3840x2160") << QRect(0, 0, 3840, 2160) << 1.0 << QSize(1200, 900);
        QTest::newRow("3840x2160 at 200 %") << QRect(0, 0, 3840, 2160) << 2.0
                                            << QSize(2400, 1600);
        QTest::newRow("second screen") << QRect(1280, 0, 1024, 768) << 1.0 << QSize(720, 540);
        // Narrow in the browser's units: nearly all of the width goes to it.
        QTest::newRow("800x600") << QRect(0, 0, 800, 600) << 1.0 << QSize(750, 520);
        QTest::newRow("1024x768 at 150 %") << QRect(0, 0, 1024, 768) << 1.5
                                           << QSize(960, 670);
        QTest::newRow("1280x1024 at 200 % below a panel")
            << QRect(0, 56, 1280, 968) << 2.0 << QSize(1200, 840);
    }

    void firstSize()
    {
        QFETCH(QRect, workArea);
        QFETCH(qreal, ratio);
        QFETCH(QSize, atLeast);
        const QRect rect = FirstHelpWindowGeometry(workArea, ratio);
        QVERIFY2(workArea.contains(rect), qPrintable(QString("%1,%2 %3x%4").arg(rect.x())
                                                         .arg(rect.y()).arg(rect.width())
                                                         .arg(rect.height())));
        QVERIFY(rect.width() >= atLeast.width() && rect.height() >= atLeast.height());
        QVERIFY(qAbs(rect.center().x() - workArea.center().x()) <= 1);
        QVERIFY(qAbs(rect.center().y() - workArea.center().y()) <= 1);
        // Not the whole screen: the guide stays in sight beside it, and there is room for a
        // window manager's frame.
        QVERIFY(rect.width() < workArea.width() && rect.height() < workArea.height());
    }
};

QTEST_GUILESS_MAIN(TestHelpWindowSize)
#include "tst_help_window_size.moc"
