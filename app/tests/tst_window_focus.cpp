// SPDX-License-Identifier: MIT
// Which window has the keyboard on a real X display without a window manager, where
// nothing but the program itself gives a new window the focus.
#include "app_fixture.h"
#include "file_fixture.h"
#include "x11_test.h"

#include "episode_catalogue.h"
#include "episode_dlg.h"

#include <QDir>
#include <QPointer>

class TestWindowFocus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        FABLOR_SKIP_WITHOUT_X11();
    }

    void episodeWindowTakesTheKeyboard_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("Escape") << "Escape";
        QTest::newRow("Enter") << "Return";
    }

    // The keys go to the window that has the X input focus: they close the episode window
    // only when it became the active window with the focus on OK as it opened.
    void episodeWindowTakesTheKeyboard()
    {
        QFETCH(QString, key);
        AppFixture fixture;
        QDir().mkpath(fixture.WorkPath("zizi32dt"));
        QVERIFY(WriteBytes(fixture.WorkPath("zizi32dt/ep105.dat"), QByteArray(715, '\0')));
        QVERIFY(fixture.Start({"-Embedding"}));
        CMainFrame* frame = fixture.Frame();
        QVERIFY(QTest::qWaitForWindowExposed(frame));
        frame->SendCommand(1005);
        QPointer<CEpisodeDlg> window = frame->findChild<CEpisodeDlg*>();
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTRY_COMPARE(QApplication::activeWindow(), window.data());
        QCOMPARE(window->focusWidget(), window->GetDlgItem(IDOK));

        PressOnDisplay(key);
        QTRY_VERIFY(!frame->IsEpisodeWindowOpen());
        QVERIFY(fixture.m_boxes.empty());
    }
};

FABLOR_X11_TEST_MAIN(TestWindowFocus)

#include "tst_window_focus.moc"
