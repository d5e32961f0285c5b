// SPDX-License-Identifier: MIT
// CAP, NUM and SCR follow the keyboard's lock indicators of a real X display.
#include "app_fixture.h"

#include "status_bar.h"

#include <QLabel>
#include <QProcess>

namespace {

void PressOnDisplay(const char* key)
{
    QProcess::execute("xdotool", {"key", key});
}

} // namespace

class TestLockKeys : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != "xcb")
            QSKIP("needs the X display that the test command starts");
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
        PressOnDisplay(key.toLatin1());
        fixture.App().OnIdle();
        QCOMPARE(bar->IsPaneEnabled(pane), !bWasOn);
        QCOMPARE(bar->PaneLabel(pane)->text(), bWasOn ? QString() : text);
        PressOnDisplay(key.toLatin1());
        fixture.App().OnIdle();
        QCOMPARE(bar->IsPaneEnabled(pane), bWasOn);
    }
};

int main(int argc, char** argv)
{
    // On the test command's X display when there is one; otherwise the suite skips.
    const QByteArray display = qgetenv("FABLOR_TEST_DISPLAY");
    if (!display.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("DISPLAY", display);
    }
    QApplication application(argc, argv);
    TestLockKeys test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_lock_keys.moc"
