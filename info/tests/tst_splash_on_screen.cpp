// SPDX-License-Identifier: MIT
// The splash as the X server shows it, at the scales the test command runs it at (100 %,
// 150 %, 200 %): the window is its picture to its last screen pixel, scaled by pixel areas.
#include "testlib/app_fixture.h"
#include "testlib/wait_until.h"
#include "testlib/x11_test.h"

#include "info/splash_screen_wnd.h"
#include "platform/kernel/picture_drawing.h"
#include "platform/kernel/window_timer.h"
#include "res/res_images.h"
#include "res/resource_ids.h"

#include <QScreen>
#include <QWindow>

class TestSplashOnScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        FABLOR_SKIP_WITHOUT_X11();
    }

    void windowIsItsPicture()
    {
        // The splash stays while it is looked at.
        CManualTimerClock clock;
        AppFixture fixture;
        fixture.m_bKeepSplash = true;
        QVERIFY(fixture.Start());
        CSplashScreenWnd* splash = CSplashScreenWnd::ActiveSplash();
        QVERIFY(splash);
        QVERIFY(QTest::qWaitForWindowExposed(fixture.Frame()));
        QVERIFY(QTest::qWaitForWindowExposed(splash));
        const qreal ratio = splash->devicePixelRatioF();
        const QSize size(qRound(520 * ratio), qRound(317 * ratio));
        const QImage expected = ScaledByPixelAreas(LoadResBitmap(IDB_SPLASH), size)
                                    .convertToFormat(QImage::Format_RGB32);
        // Once the splash stands above the main window that was shown after it.
        QString difference;
        const auto shown = [&] {
            const QImage grabbed = splash->screen()
                                       ->grabWindow(splash->winId())
                                       .toImage()
                                       .convertToFormat(QImage::Format_RGB32);
            if (grabbed.size() != size) {
                difference = QString("%1 x %2 screen pixels").arg(grabbed.width())
                                 .arg(grabbed.height());
                return false;
            }
            for (int y = 0; y < size.height(); ++y)
                for (int x = 0; x < size.width(); ++x)
                    if (grabbed.pixel(x, y) != expected.pixel(x, y)) {
                        difference = QString("pixel %1, %2").arg(x).arg(y);
                        return false;
                    }
            return true;
        };
        QVERIFY2(QTest::qWaitFor(shown, kHangBoundMs), qPrintable(difference));
    }
};

FABLOR_X11_TEST_MAIN(TestSplashOnScreen)
#include "tst_splash_on_screen.moc"
