// SPDX-License-Identifier: MIT
// CAP, NUM and SCR follow the keyboard's lock indicators of a real X display.
#include "testlib/app_fixture.h"
#include "testlib/x11_test.h"

#include "platform/bars/status_bar.h"

#include <QEventLoop>
#include <QLabel>
#include <QTimer>

#include <functional>

namespace {

// Runs the real event loop, idle passes and all, until the condition holds or ten
// seconds have gone; whether it holds.
bool RunLoopUntil(const std::function<bool()>& condition)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (condition())
            loop.quit();
    });
    poll.start(20);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    return condition();
}

} // namespace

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
        // The clock's first text tells that the passes run.
        QVERIFY(RunLoopUntil([bar] { return bar->GetPaneText(5) != "Time"; }));
        const bool bWasOn = bar->IsPaneEnabled(pane);
        // The state is read once at the start and then only from the keyboard's events:
        // a pane that follows the key has had its event.
        PressOnDisplay(key);
        QVERIFY(RunLoopUntil([&] { return bar->IsPaneEnabled(pane) != bWasOn; }));
        QCOMPARE(bar->PaneLabel(pane)->text(), bWasOn ? QString() : text);
        PressOnDisplay(key);
        QVERIFY(RunLoopUntil([&] { return bar->IsPaneEnabled(pane) == bWasOn; }));
    }
};

FABLOR_X11_TEST_MAIN(TestLockKeys)

#include "tst_lock_keys.moc"
