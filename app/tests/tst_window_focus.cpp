// SPDX-License-Identifier: MIT
// Which window has the keyboard on a real X display without a window manager, where
// nothing but the program itself gives a new window the focus, brings a clicked window up
// and closes the active window on Alt+F4.
#include "testlib/accessibility_bus.h"
#include "testlib/app_fixture.h"
#include "testlib/env_guard.h"
#include "testlib/file_fixture.h"
#include "testlib/file_stamp.h"
#include "testlib/wait_until.h"
#include "testlib/x11_command.h"
#include "testlib/x11_test.h"

#include "guide/episode_dlg.h"
#include "platform/dialogs/message_box.h"
#include "platform/help/assistant_engine.h"
#include "platform/help/help_engine.h"
#include "res/episode_catalogue.h"
#include "res/resource_ids.h"
#include "testlib/modal_watch.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// The staged program, beside its help file.
const QString s_stage = QStringLiteral(FABLOR_STAGE_DIR);

// A visible window of the guide's own other than the main window: a dialog, a box or the
// episode window.
QWidget* ShownWindow(const QWidget* pMain)
{
    for (QWidget* pWindow : QApplication::topLevelWidgets()) {
        if (pWindow != pMain && pWindow->isVisible() && qobject_cast<QDialog*>(pWindow))
            return pWindow;
    }
    return nullptr;
}

QString ActiveTitle()
{
    const QWidget* pActive = QApplication::activeWindow();
    return pActive ? pActive->windowTitle() : QStringLiteral("no window of the guide");
}

// The window of the display that the pointer is over, as the user sees it: the topmost at
// that point.
QString WindowUnderPointer()
{
    return RunForOutput({"xdotool", "getmouselocation", "--shell"})
        .section("WINDOW=", 1).section('\n', 0, 0);
}

// Closes the guide's windows as they show, one key each, from a timer: a modal window runs
// its own loop until it is closed. Each must have the keyboard by then, or its key goes
// elsewhere and the window stays. After a failure, or past the last, a window that shows
// is closed at once, so that no modal loop holds the test.
class CWindowsInTurn
{
public:
    CWindowsInTurn(const QWidget* pMain, QStringList titles, QStringList keys)
        : m_pMain(pMain), m_titles(std::move(titles)), m_keys(std::move(keys))
    {
        m_timer.callOnTimeout([this] { Step(); });
        m_timer.start(5);
    }

    // Once every window has closed, or a step failed.
    bool IsDone() const { return m_nClosed == m_titles.size() || QTest::currentTestFailed(); }
    QString Progress() const
    {
        return QString("%1 of %2 windows closed").arg(m_nClosed).arg(m_titles.size());
    }

private:
    void Step()
    {
        QWidget* pWindow = ShownWindow(m_pMain);
        if (!pWindow)
            return;
        if (IsDone()) {
            if (!QTest::currentTestFailed())
                QFAIL(qPrintable("a window more: " + pWindow->windowTitle()));
            static_cast<QDialog*>(pWindow)->done(0);
            return;
        }
        m_timer.stop();
        CloseWithKey(*pWindow, m_titles[m_nClosed], m_keys[m_nClosed]);
        ++m_nClosed;
        m_timer.start();
    }

    static void CloseWithKey(QWidget& rWindow, const QString& title, const QString& key)
    {
        const QPointer<QWidget> window = &rWindow;
        QCOMPARE(window->windowTitle(), title);
        QTRY_VERIFY2_WITH_TIMEOUT(QApplication::activeWindow() == window,
                                  qPrintable(title + ": the keyboard is with " + ActiveTitle()),
                                  kHangBoundMs);
        PressOnDisplay(key);
        QTRY_VERIFY2_WITH_TIMEOUT(!window || !window->isVisible(),
                                  qPrintable(title + " stays open"), kHangBoundMs);
    }

    const QWidget* m_pMain;
    QStringList m_titles;
    QStringList m_keys;
    qsizetype m_nClosed = 0;
    QTimer m_timer;
};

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

    // Opens a window with a key pressed on the display in the main window and closes the
    // windows that show in turn with the keys of the row.
    void OpenAndCloseInTurn()
    {
        QFETCH(QString, open);
        QFETCH(QStringList, windows);
        QFETCH(QStringList, keys);
        AppFixture fixture;
        QVERIFY(StartWithAnEpisode(fixture));
        // Ctrl+L: the last episode, whose record is there; Ctrl+R: the first, whose is not.
        QVERIFY(WriteBytes(fixture.WorkPath("zizi32dt/ep222.dat"), QByteArray(715, 'a')));
        SetMessageBoxHook({});
        CMainFrame* frame = fixture.Frame();
        QTRY_COMPARE(QApplication::activeWindow(), frame);

        const CWindowsInTurn inTurn(frame, windows, keys);
        PressOnDisplay(open);
        QTRY_VERIFY2_WITH_TIMEOUT(inTurn.IsDone(), qPrintable(inTurn.Progress()), kHangBoundMs);
        QVERIFY(!frame->IsDestroyed());
    }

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

        // The window that the key closes: it must have opened, and be gone by the end.
        bool bOpened = false;
        QPointer<QWidget> closed;
        if (window == "about") {
            AnswerNextModal<CDialog>(frame, [&](CDialog& dialog) {
                bOpened = true;
                closed = &dialog;
                QTRY_COMPARE(QApplication::activeWindow(), &dialog);
                PressOnDisplay("Escape");
                QTRY_VERIFY(!dialog.isVisible());
            });
            frame->SendCommand(ID_APP_ABOUT);
        } else if (window == "episode") {
            frame->SendCommand(1005);
            auto* pEpisode = frame->findChild<CEpisodeDlg*>();
            QVERIFY(pEpisode);
            bOpened = true;
            closed = pEpisode;
            QTRY_COMPARE(QApplication::activeWindow(), pEpisode);
            PressOnDisplay("Escape");
            QTRY_VERIFY(!frame->IsEpisodeWindowOpen());
        } else {
            CMessageBox box({frame, "text", "caption", MB_OK});
            bOpened = true;
            closed = &box;
            box.show();
            QTRY_COMPARE(QApplication::activeWindow(), &box);
            PressOnDisplay("Return");
            QTRY_VERIFY(!box.isVisible());
        }
        QVERIFY(bOpened);
        QTRY_VERIFY2_WITH_TIMEOUT(closed.isNull(), "the closed window is still there",
                                  kHangBoundMs);
        QTRY_COMPARE(QApplication::activeWindow(), frame);
    }

    // Every window the guide opens has the keyboard as it shows: the keys pressed next on
    // the display reach it.
    void everyWindowTakesTheKeyboard_data()
    {
        QTest::addColumn<QString>("open");          // pressed on the display, in the main window
        QTest::addColumn<QStringList>("windows");   // the titles of the windows that show
        QTest::addColumn<QStringList>("keys");      // the key that closes each
        const QString error = "File Read Error!";
        const QString episode = "Morvane Fablor v2.0";
        QTest::newRow("File Read Error! box, Return")
            << "ctrl+r" << QStringList{error, episode} << QStringList{"Return", "Escape"};
        QTest::newRow("File Read Error! box, Space")
            << "ctrl+r" << QStringList{error, episode} << QStringList{"space", "Return"};
        QTest::newRow("File Read Error! box, Escape")
            << "ctrl+r" << QStringList{error, episode} << QStringList{"Escape", "Escape"};
        QTest::newRow("exit question")
            << "F9" << QStringList{"Exit the F.B.L.?"} << QStringList{"alt+n"};
        QTest::newRow("Weasely Disclaimer")
            << "F4" << QStringList{"Weasely Disclaimer"} << QStringList{"Return"};
        QTest::newRow("More Information")
            << "F5" << QStringList{"More Information"} << QStringList{"space"};
        QTest::newRow("About box")
            << "F6" << QStringList{"About the Win32 Fablor"} << QStringList{"Escape"};
        QTest::newRow("other-programs dialog")
            << "F7" << QStringList{"Other Programs By Tarnwick Incorporated"}
            << QStringList{"Return"};
        QTest::newRow("Tip of the Day")
            << "F8" << QStringList{"Tip of the Day"} << QStringList{"Escape"};
        QTest::newRow("Failed to launch help.")
            << "F1" << QStringList{"Win32 Fablor"} << QStringList{"Return"};
    }

    void everyWindowTakesTheKeyboard() { OpenAndCloseInTurn(); }

    // The windows of the start-up have the keyboard too, also while the splash shows: a box
    // takes its keys at once; in the tip the first key removes the splash (a Shift, which
    // nothing else takes), the next reaches the tip.
    void startUpWindowsTakeTheKeyboard_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("troubledTips");
        QTest::addColumn<QStringList>("windows");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("Tip of the Day")
            << QStringList() << false << QStringList{"Tip of the Day"}
            << QStringList{"shift Escape"};
        QTest::newRow("Trouble reading the tips file")
            << QStringList() << true << QStringList{"Win32 Fablor", "Tip of the Day"}
            << QStringList{"Return", "shift Escape"};
        QTest::newRow("document that cannot be opened")
            << QStringList{"no-such-file.txt"} << false << QStringList{"Win32 Fablor"}
            << QStringList{"Return"};
    }

    void startUpWindowsTakeTheKeyboard()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, troubledTips);
        QFETCH(QStringList, windows);
        QFETCH(QStringList, keys);
        AppFixture fixture;
        QVERIFY(WriteBytes(fixture.WorkPath("tips.txt"), "The first tip.\nThe second tip.\n"));
        fixture.m_settings = troubledTips ? "[Tip]\nStartUp=0\nFilePos=-1\nTimeStamp="
                                                + StampOf(fixture.WorkPath("tips.txt")) + "\n"
                                          : QByteArray();
        SetMessageBoxHook({});
        const CWindowsInTurn inTurn(nullptr, windows, keys);
        fixture.Start(arguments);
        QTRY_VERIFY2_WITH_TIMEOUT(inTurn.IsDone(), qPrintable(inTurn.Progress()), kHangBoundMs);
    }

    // Alt+F4 closes the active window as a window manager's close does: the main window
    // through the exit question, a dialog or box as its close box.
    void altF4ClosesTheActiveWindow_data()
    {
        QTest::addColumn<QString>("open");
        QTest::addColumn<QStringList>("windows");
        QTest::addColumn<QStringList>("keys");
        const QString episode = "Morvane Fablor v2.0";
        QTest::newRow("main window")
            << "alt+F4" << QStringList{"Exit the F.B.L.?"} << QStringList{"alt+n"};
        QTest::newRow("episode window")
            << "ctrl+l" << QStringList{episode} << QStringList{"alt+F4"};
        QTest::newRow("File Read Error! box")
            << "ctrl+r" << QStringList{"File Read Error!", episode}
            << QStringList{"alt+F4", "alt+F4"};
        QTest::newRow("About box")
            << "F6" << QStringList{"About the Win32 Fablor"} << QStringList{"alt+F4"};
        QTest::newRow("More Information")
            << "F5" << QStringList{"More Information"} << QStringList{"alt+F4"};
        QTest::newRow("Tip of the Day")
            << "F8" << QStringList{"Tip of the Day"} << QStringList{"alt+F4"};
    }

    void altF4ClosesTheActiveWindow() { OpenAndCloseInTurn(); }

    // The exit question has no close box: Alt+F4 leaves it up, and the Tab pressed after
    // it still moves its focus from Yes to No.
    void altF4LeavesTheExitQuestion()
    {
        AppFixture fixture;
        QVERIFY(StartWithAnEpisode(fixture));
        SetMessageBoxHook({});
        CMainFrame* frame = fixture.Frame();
        QTRY_COMPARE(QApplication::activeWindow(), frame);
        bool bUp = false;
        bool bStayed = false;
        WhenModalUp<QMessageBox>(frame, [&](QMessageBox& box) {
            bUp = true;
            const QAbstractButton* pNo = nullptr;
            for (const QAbstractButton* pButton : box.buttons()) {
                if (pButton->text() == "&No")
                    pNo = pButton;
            }
            if (QTest::qWaitFor([&] { return QApplication::activeWindow() == &box; })) {
                PressOnDisplay("alt+F4 Tab");
                bStayed = QTest::qWaitFor([&] { return box.focusWidget() == pNo; }, kHangBoundMs)
                          && box.isVisible();
            }
            box.done(0);
        });
        PressOnDisplay("F9");
        QTRY_VERIFY_WITH_TIMEOUT(bUp && !QApplication::activeModalWidget(), kHangBoundMs);
        QVERIFY2(bStayed, "Alt+F4 closed the exit question");
        QVERIFY(!frame->IsDestroyed());
    }

    // A click in one of the guide's windows gives that window the keyboard and brings it up
    // over the help browser, which took the keyboard and the top as it came up, as a window
    // manager does; a click on a window that a modal one holds up does so for the modal one.
    void clickBringsTheWindowUp_data()
    {
        QTest::addColumn<bool>("exitQuestion");     // open before F1
        QTest::newRow("main window") << false;
        QTest::newRow("exit question, clicked on the main window") << true;
    }

    void clickBringsTheWindowUp()
    {
        QFETCH(bool, exitQuestion);
        QVERIFY2(QFileInfo(CAssistantEngine::InstalledProgram()).isExecutable(),
                 "the help browser is not installed (Debian package assistant-qt6)");
        // The browser tells on this bus which page it shows: by then it has brought its
        // window up and taken the keyboard, as it does for every request.
        const AccessibilityBus bus;
        QVERIFY2(bus.IsUp(), "no accessibility bus (Debian packages dbus-daemon and "
                             "at-spi2-core)");
        QTemporaryDir folder;
        const CEnvGuard dataHome("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", folder.path().toLocal8Bit());
        auto owned = std::make_unique<CAssistantEngine>(
            bus.Publishing(CAssistantEngine::InstalledProgram(), folder.path()));
        CAssistantEngine* engine = owned.get();
        SetHelpEngine(std::move(owned));
        const auto restoreEngine = qScopeGuard([] { SetHelpEngine(nullptr); });
        AppFixture fixture;
        fixture.m_programPath = (s_stage + "/fablor").toStdString();
        QVERIFY(StartWithAnEpisode(fixture));
        SetMessageBoxHook({});
        CMainFrame* frame = fixture.Frame();
        QTRY_COMPARE(QApplication::activeWindow(), frame);

        const auto clickBack = [&](QWidget& wanted) {
            QTRY_COMPARE(QApplication::activeWindow(), &wanted);
            PressOnDisplay("F1");
            QTRY_COMPARE_WITH_TIMEOUT(SelectedIn(bus.Tree(engine->ProcessId()), "Open Pages"),
                                      "The Fablor main window", kHangBoundMs);
            QTRY_VERIFY2_WITH_TIMEOUT(!QApplication::activeWindow(),
                                      "the help window does not take the keyboard", kHangBoundMs);
            // The main window's corner, which the help window leaves free: it stands in
            // the middle of the screen.
            ClickOnDisplay(*frame->GetActiveView(), QPoint(4, 4));
            QTRY_VERIFY2_WITH_TIMEOUT(QApplication::activeWindow() == &wanted,
                                      qPrintable("the keyboard is with " + ActiveTitle()),
                                      kHangBoundMs);
            QTRY_COMPARE(WindowUnderPointer(), QString::number(frame->winId()));
            // The window with the keyboard is where the user sees it.
            MovePointerOnDisplay(wanted.mapToGlobal(wanted.rect().center()));
            QTRY_COMPARE(WindowUnderPointer(), QString::number(wanted.winId()));
        };

        if (!exitQuestion) {
            clickBack(*frame);
            if (QTest::currentTestFailed())
                return;
            // F6 goes where the keyboard is: the About box opens.
            QString opened;
            AnswerNextModal<CDialog>(frame, [&](CDialog& dialog) {
                opened = dialog.windowTitle();
            });
            PressOnDisplay("F6");
            QTRY_COMPARE_WITH_TIMEOUT(opened, "About the Win32 Fablor", kHangBoundMs);
            return;
        }
        bool bUp = false;
        bool bAnsweredByKey = false;
        WhenModalUp<QMessageBox>(frame, [&](QMessageBox& box) {
            bUp = true;
            clickBack(box);
            if (!QTest::currentTestFailed()) {
                PressOnDisplay("alt+n");
                bAnsweredByKey = QTest::qWaitFor([&] { return !box.isVisible(); }, kHangBoundMs);
            }
            if (box.isVisible())
                box.done(0);
        });
        PressOnDisplay("F9");
        QTRY_VERIFY_WITH_TIMEOUT(bUp && !QApplication::activeModalWidget(), kHangBoundMs);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(bAnsweredByKey, "Alt+N did not reach the exit question");
        QVERIFY(!frame->IsDestroyed());
    }
};

FABLOR_X11_TEST_MAIN(TestWindowFocus)

#include "tst_window_focus.moc"
