// SPDX-License-Identifier: MIT
// A splash picture that cannot be made: no splash, no message, and nothing left behind.
// This suite brings its own pictures instead of the program's: none can be made.
#include "info/splash_screen_wnd.h"
#include "platform/dialogs/message_box.h"
#include "res/res_images.h"

#include <QApplication>
#include <QTest>

QImage LoadResBitmap(UINT)
{
    return {};
}

QImage LoadIconImage(UINT)
{
    return {};
}

QIcon LoadResIcon(UINT)
{
    return {};
}

class TestSplashWithoutPicture : public QObject
{
    Q_OBJECT

private slots:
    void noSplashAndNoMessage()
    {
        int nBoxes = 0;
        SetMessageBoxHook([&nBoxes](const MessageBoxRequest&) {
            ++nBoxes;
            return IDOK;
        });
        QWidget owner;
        owner.show();
        CSplashScreenWnd::SetSplashAllowed(true);
        CSplashScreenWnd::ShowSplash(&owner);
        QCOMPARE(CSplashScreenWnd::ActiveSplash(), nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget* window : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<CSplashScreenWnd*>(window));
        QVERIFY(owner.findChildren<CSplashScreenWnd*>().isEmpty());
        // The failure is not remembered: the next request tries again, and fails the same.
        CSplashScreenWnd::ShowSplash(nullptr);
        QCOMPARE(CSplashScreenWnd::ActiveSplash(), nullptr);
        QCOMPARE(nBoxes, 0);
        SetMessageBoxHook({});
    }
};

QTEST_MAIN(TestSplashWithoutPicture)
#include "tst_splash_without_picture.moc"
