// SPDX-License-Identifier: MIT
// Which window has the keyboard on a real X display without a window manager, where
// nothing but the program itself gives a new window the focus.
#include "testlib/app_fixture.h"
#include "testlib/file_fixture.h"
#include "testlib/x11_test.h"

#include "guide/episode_dlg.h"
#include "platform/dialogs/message_box.h"
#include "res/episode_catalogue.h"
#include "res/resource_ids.h"
#include "testlib/modal_watch.h"

#include <QDir>
#include <QPointer>

namespace {

// The guide without its start-up windows, an episode's record in its data folder, and its
// main window on the screen.
bool StartWithAnEpisode(AppFixture& fixture)
{
    QDir().mkpath(fixture.WorkPath("zizi32dt"));
    return WriteBytes(fixture.WorkPath("zizi32dt/ep105.dat"), QByteArray(715, '\0'))
           && fixture.Start({"-Embedding"}) && QTest::qWaitForWindowExposed(fixture.Frame());
}

} // namespace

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
        QVERIFY(StartWithAnEpisode(fixture));
        CMainFrame* frame = fixture.Frame();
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

    // The main window has the keyboard once it shows, with no start-up tip to take it.
    void mainWindowTakesTheKeyboard()
    {
        AppFixture fixture;
        QVERIFY(StartWithAnEpisode(fixture));
        QTRY_COMPARE(QApplication::activeWindow(), fixture.Frame());
    }

    // A dialog or box closed from the keyboard gives the keyboard back to the main window;
    // left alone, the X server gives it to the root window, and the user's next key goes
    // to whatever stands under the pointer.
    void closedWindowGivesTheKeyboardBack_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("About box") << "about";
        QTest::newRow("episode window") << "episode";
        QTest::newRow("message box") << "box";
    }

    void closedWindowGivesTheKeyboardBack()
    {
        QFETCH(QString, window);
        AppFixture fixture;
        QVERIFY(StartWithAnEpisode(fixture));
        CMainFrame* frame = fixture.Frame();
        QTRY_COMPARE(QApplication::activeWindow(), frame);

        QWidget* pClosed = nullptr;
        if (window == "about") {
            AnswerNextModal<CDialog>(frame, [&](CDialog& dialog) {
                pClosed = &dialog;
                QTRY_COMPARE(QApplication::activeWindow(), &dialog);
                PressOnDisplay("Escape");
                QTRY_VERIFY(!dialog.isVisible());
            });
            frame->SendCommand(ID_APP_ABOUT);
        } else if (window == "episode") {
            frame->SendCommand(1005);
            auto* pEpisode = frame->findChild<CEpisodeDlg*>();
            QVERIFY(pEpisode);
            pClosed = pEpisode;
            QTRY_COMPARE(QApplication::activeWindow(), pEpisode);
            PressOnDisplay("Escape");
            QTRY_VERIFY(!frame->IsEpisodeWindowOpen());
        } else {
            CMessageBox box({frame, "text", "caption", MB_OK});
            pClosed = &box;
            box.show();
            QTRY_COMPARE(QApplication::activeWindow(), &box);
            PressOnDisplay("Return");
            QTRY_VERIFY(!box.isVisible());
        }
        QVERIFY(pClosed);
        QTRY_COMPARE(QApplication::activeWindow(), frame);
    }
};

FABLOR_X11_TEST_MAIN(TestWindowFocus)

#include "tst_window_focus.moc"
