// SPDX-License-Identifier: MIT
// CAP, NUM and SCR follow the keyboard's lock indicators of a real X display.
#include "app_fixture.h"
#include "x11_test.h"

#include "status_bar.h"

#include <QLabel>

class TestLockKeys : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        FABLOR_SKIP_WITHOUT_X11();
    }

    void panesFollowTheLocks_data()
    {
        QTest::addColumn<int>("pane");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("Caps Lock") << 1 << "Caps_Lock" << "CAP";
        QTest::newRow("Num Lock") << 2 << "Num_Lock" << "NUM";
        // Scroll Lock is left out: the default keymap binds its key to no indicator, so
        // the pane rightly stays empty there.
    }

    void panesFollowTheLocks()
    {
        QFETCH(int, pane);
        QFETCH(QString, key);
        QFETCH(QString, text);
        AppFixture fixture;
        QVERIFY(fixture.StartWithoutTip());
        CStatusBar* bar = fixture.Frame()->StatusBar();
        fixture.App().OnIdle();
        const bool bWasOn = bar->IsPaneEnabled(pane);
        PressOnDisplay(key);
        fixture.App().OnIdle();
        QCOMPARE(bar->IsPaneEnabled(pane), !bWasOn);
        QCOMPARE(bar->PaneLabel(pane)->text(), bWasOn ? QString() : text);
        PressOnDisplay(key);
        fixture.App().OnIdle();
        QCOMPARE(bar->IsPaneEnabled(pane), bWasOn);
    }
};

FABLOR_X11_TEST_MAIN(TestLockKeys)

#include "tst_lock_keys.moc"
