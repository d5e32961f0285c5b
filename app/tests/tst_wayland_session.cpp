// SPDX-License-Identifier: MIT
// The guide in a desktop session on Wayland (GNOME's mutter or KDE's KWin, headless, with
// its Xwayland), as the test command runs this suite (scripts/with-wayland-session.sh):
// through the X display the session offers, where its windows stand where they are put,
// and natively on Wayland when that is all there is or the user asks for it. The suite
// itself is a native Wayland client.
#include "testlib/app_fixture.h"
#include "testlib/crash_report.h"
#include "testlib/env_guard.h"
#include "testlib/file_fixture.h"
#include "testlib/help_shown.h"
#include "testlib/modal_watch.h"
#include "testlib/wait_until.h"
#include "testlib/x11_command.h"

#include "guide/episode_dlg.h"
#include "platform/dialogs/dialog.h"
#include "platform/help/assistant_engine.h"
#include "res/resource_ids.h"

#include <QDir>
#include <QFile>
#include <QMargins>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QWindow>

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {

// The session's environment for the guide, with a settings folder of its own.
QProcessEnvironment SessionEnvironment(const QString& config)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("QT_QPA_PLATFORM");
    env.insert("XDG_CONFIG_HOME", config);
    return env;
}

QString Centres(const QRect& a, const QRect& b)
{
    return QString("%1,%2 and %3,%4")
        .arg(a.center().x()).arg(a.center().y()).arg(b.center().x()).arg(b.center().y());
}

bool CentredOver(const QRect& window, const QRect& over)
{
    // Halving an odd difference rounds either way.
    return (window.center() - over.center()).manhattanLength() <= 2;
}

// weston's X window manager places every window itself, wherever the program asks for it,
// and lists no stacking order: there the suite sees the windows come and go, not where.
bool SessionPlacesWindows()
{
    return qgetenv("FABLOR_SESSION") != "weston";
}

// Presses Escape in the window until no mapped window has this title any more: a key
// sent before the window system has turned the toolkit's focus to it goes elsewhere.
bool CloseWithEscape(const QString& window, const QString& title,
                     const QProcessEnvironment& env)
{
    const QString pattern = "^" + QRegularExpression::escape(title) + "$";
    const auto gone = [&] {
        return SearchWindows({"--onlyvisible", "--name", pattern}, env).isEmpty();
    };
    return WaitUntil(
        [&] {
            // The window may go between the last look and this key.
            SendClosingKey(window, "Escape", env);
            return WaitUntil(gone, 100, 1000);
        },
        0);
}

// The window that the manager has made the active one, or 0.
qulonglong ActiveWindow(const QProcessEnvironment& env)
{
    return RunForOutput({"xprop", "-root", "_NET_ACTIVE_WINDOW"}, env)
        .section('#', 1).section(',', 0, 0).trimmed().toULongLong(nullptr, 16);
}

// The guide's main window, and its help, as F1 there shows it first.
const Shown s_mainWindowHelp{"The Fablor main window", "Fablor episode guide"};

bool IsRunning(qint64 pid)
{
    return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) == 0;
}

// A window's place and size on the screen now, in the display's pixels.
QRect AbsoluteRect(const QString& window, const QProcessEnvironment& env)
{
    QMap<QString, int> values;
    for (const QString& line : RunForOutput({"xwininfo", "-id", window}, env).split('\n'))
        values[line.section(':', 0, 0).trimmed()] = line.section(':', 1).trimmed().toInt();
    return {values["Absolute upper-left X"], values["Absolute upper-left Y"], values["Width"],
            values["Height"]};
}

// The window manager's frame window around a window: its ancestor on the root window, or
// the window itself where nothing frames it.
QString FrameWindow(const QString& window, const QProcessEnvironment& env)
{
    static const QRegularExpression parent("Parent window id: (0x[0-9a-f]+)");
    const QString root = RunForOutput({"xwininfo", "-root"}, env)
                             .section("Window id: ", 1).section(' ', 0, 0);
    QString top = window;
    for (int depth = 0; depth < 8; ++depth) {
        const QString up =
            parent.match(RunForOutput({"xwininfo", "-children", "-id", top}, env)).captured(1);
        if (up.isEmpty() || up == root || up == "0x0")
            break;
        top = up;
    }
    return top;
}

// How many windows stand on the root window: the managers' frames among them.
int TopLevelCount(const QProcessEnvironment& env)
{
    static const QRegularExpression count(R"((\d+) children?:)");
    return count.match(RunForOutput({"xwininfo", "-root", "-children"}, env)).captured(1).toInt();
}

// The guide's shown window of the splash type, once there is one; empty when none shows.
QString WaitForSplash(const QProcessEnvironment& env)
{
    QString splash;
    const bool bShown = WaitUntil(
        [&] {
            const QStringList ids = SearchWindows({"--onlyvisible", "--class", "^fablor$"}, env);
            for (const QString& id : ids) {
                const QString hex = HexWindowId(id);
                if (WindowProperty(hex, "_NET_WM_WINDOW_TYPE", env)
                        .startsWith("_NET_WM_WINDOW_TYPE_SPLASH"))
                    splash = hex;
            }
            return !splash.isEmpty();
        });
    return bShown ? splash : QString();
}

// A guide that keeps a core dump should it crash, with a settings folder of its own.
void StartGuide(QProcess& guide, const QString& config, const QString& work,
                const QStringList& arguments)
{
    guide.setProcessEnvironment(SessionEnvironment(config));
    guide.setWorkingDirectory(work);
    KeepCoreDump(guide);
    guide.start(FABLOR_BINARY, arguments);
}

} // namespace

class TestWaylandSession : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
            || qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs the Wayland session that the test command starts");
        QCOMPARE(QGuiApplication::platformName(), QString("wayland"));
        for (const char* tool : {"xdotool", "xprop", "xwininfo"})
            QVERIFY2(!QStandardPaths::findExecutable(tool).isEmpty(), tool);
    }

    // Through Xwayland, as a user's start does: the splash centred on the work area, the
    // start-up tip centred over the main window and standing over the splash, which
    // stands over the main window.
    void guideRunsThroughTheSessionsXDisplay()
    {
        QTemporaryDir config;
        QTemporaryDir work;
        const QProcessEnvironment env = SessionEnvironment(config.path());
        QProcess guide;
        StartGuide(guide, config.path(), work.path(), {});
        const QString frame = HexWindowId(WaitForWindowTitled("Tarnwick - Morvane", env));
        const QString tip = HexWindowId(WaitForWindowTitled("Tip of the Day", env));
        if (!SessionPlacesWindows()) {
            EndProgram(guide);
            QVERIFY2(!frame.isEmpty() && !tip.isEmpty(), "no window of the guide on the X display");
            return;
        }
        QString splash;
        QString stacking;
        (void)WaitUntil([&] {
            stacking = StackingOrder(env);
            if (!frame.isEmpty() && !tip.isEmpty() && stacking.contains(frame)
                && stacking.contains(tip))
                splash = ListedSplash(env);
            return !splash.isEmpty();
        });
        const QRect splashRect = splash.isEmpty() ? QRect() : FrameOnScreen(splash, env);
        const QRect frameRect = frame.isEmpty() ? QRect() : FrameOnScreen(frame, env);
        const QRect tipRect = tip.isEmpty() ? QRect() : FrameOnScreen(tip, env);
        const QRect workArea = WorkArea(env);
        EndProgram(guide);

        QVERIFY2(!frame.isEmpty() && !tip.isEmpty(), "no window of the guide on the X display");
        QVERIFY(!splash.isEmpty());
        QCOMPARE(splashRect.size(), QSize(520, 317));
        QVERIFY2(CentredOver(splashRect, workArea), qPrintable(Centres(splashRect, workArea)));
        QVERIFY2(CentredOver(tipRect, frameRect), qPrintable(Centres(tipRect, frameRect)));
        QVERIFY2(workArea.contains(frameRect), qPrintable(QString("%1,%2 %3x%4")
                                                          .arg(frameRect.x()).arg(frameRect.y())
                                                          .arg(frameRect.width())
                                                          .arg(frameRect.height())));
        QVERIFY2(stacking.indexOf(frame) < stacking.indexOf(splash)
                     && stacking.indexOf(splash) < stacking.indexOf(tip),
                 qPrintable(stacking));
    }

    // At 200 % on the session's screen, through Xwayland, as each of the three managers
    // reads the guide's windows: the splash gets no title bar or border, only what frames
    // it evenly on every side (weston's shadow), the Motif hints saying so to a manager
    // that knows no splash windows; and the main window, whose first size leaves room for
    // a frame where the manager does not say how large its frames are (weston), stands on
    // the screen frame and all.
    void startUpWindowsOnTheScreenAtALargeScale()
    {
        QTemporaryDir config;
        QTemporaryDir work;
        QProcessEnvironment env = SessionEnvironment(config.path());
        env.insert("QT_SCALE_FACTOR", "2");
        QVERIFY(WriteBytes(config.filePath("fablor.INI"), "[Tip]\nStartUp=1\n"));
        const int nTopLevels = TopLevelCount(env);
        QProcess guide;
        guide.setProcessEnvironment(env);
        guide.setWorkingDirectory(work.path());
        KeepCoreDump(guide);
        guide.start(FABLOR_BINARY, {});
        const QString splash = WaitForSplash(env);
        const QRect splashRect = splash.isEmpty() ? QRect() : AbsoluteRect(splash, env);
        const QString splashFrame = splash.isEmpty() ? QString() : FrameWindow(splash, env);
        const QRect splashFrameRect = splash.isEmpty() ? QRect() : AbsoluteRect(splashFrame, env);
        const QString hints = splash.isEmpty() ? QString()
                                               : WindowProperty(splash, "_MOTIF_WM_HINTS", env);
        const QString frame = HexWindowId(WaitForWindowTitled("Tarnwick - Morvane", env));
        const QRect screen = AbsoluteRect(
            RunForOutput({"xwininfo", "-root"}, env).section("Window id: ", 1).section(' ', 0, 0),
            env);
        // With the frame the manager declares, or its frame window where it declares none
        // (weston's, shadow and all), where the manager and the guide leave it: on the
        // screen once it stops moving.
        const auto framed = [&] {
            return WindowProperty(frame, "_NET_FRAME_EXTENTS", env).isEmpty()
                       ? AbsoluteRect(FrameWindow(frame, env), env)
                       : FrameOnScreen(frame, env);
        };
        QRect frameRect;
        const bool bOnScreen = !frame.isEmpty() && WaitUntil(
                [&] {
                    const QRect before = framed();
                    QTest::qWait(250);
                    frameRect = framed();
                    return frameRect == before && screen.contains(frameRect);
                });
        EndProgram(guide);
        // Until the manager has taken the frames of the guide's windows away: a window that
        // goes while a later search walks the windows makes that search fail (KWin).
        (void)WaitUntil([&] { return TopLevelCount(env) <= nTopLevels; });

        QVERIFY2(!splash.isEmpty(), "no splash on the X display");
        // Flags: decorations (2); decorations: none.
        QCOMPARE(hints.section(", ", 0, 0), QString("0x2"));
        QCOMPARE(hints.section(", ", 2, 2), QString("0x0"));
        const QMargins around(splashRect.left() - splashFrameRect.left(),
                              splashRect.top() - splashFrameRect.top(),
                              splashFrameRect.right() - splashRect.right(),
                              splashFrameRect.bottom() - splashRect.bottom());
        QVERIFY2(around.top() == around.bottom() && around.left() == around.right()
                     && around.top() == around.left(),
                 qPrintable(QString("frame %1, %2, %3, %4 around the splash").arg(around.left())
                                .arg(around.top()).arg(around.right()).arg(around.bottom())));
        QVERIFY(!frame.isEmpty());
        QVERIFY2(bOnScreen,
                 qPrintable(QString("%1,%2 %3x%4 on %5x%6").arg(frameRect.x())
                                .arg(frameRect.y()).arg(frameRect.width())
                                .arg(frameRect.height()).arg(screen.width())
                                .arg(screen.height())));
    }

    // Through Xwayland each dialog opens from its key, closes with Escape, and the guide
    // then ends on a termination signal with status 0.
    void everyDialogOpensThroughTheXDisplay_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("title");
        QTest::newRow("About") << "F6" << "About the Win32 Fablor";
        QTest::newRow("other programs") << "F7" << "Other Programs By Tarnwick Incorporated";
        QTest::newRow("Tip of the Day") << "F8" << "Tip of the Day";
        QTest::newRow("episode window") << "ctrl+r" << "Morvane Fablor v2.0";
    }

    void everyDialogOpensThroughTheXDisplay()
    {
        QFETCH(QString, key);
        QFETCH(QString, title);
        QTemporaryDir config;
        QTemporaryDir work;
        QVERIFY(QDir(work.path()).mkpath("zizi32dt"));
        QVERIFY(WriteBytes(work.filePath("zizi32dt/ep101.dat"), QByteArray(715, '\0')));
        const QProcessEnvironment env = SessionEnvironment(config.path());
        QProcess guide;
        StartGuide(guide, config.path(), work.path(), {"-Embedding"});
        const QString frame = WaitForWindowTitled("Tarnwick - Morvane", env);
        QVERIFY2(!frame.isEmpty(), "no main window on the X display");
        RunForOutput({"xdotool", "key", "--window", frame, key}, env);
        const QString dialog = WaitForWindowTitled(title, env);
        // Ctrl pressed through the X display can stay held in the keyboard state when the
        // window it opens takes the focus before its release arrives (seen under mutter's
        // Xwayland on a loaded machine): pressed and released alone, it is up again.
        if (!dialog.isEmpty() && key.startsWith("ctrl+"))
            RunForOutput({"xdotool", "key", "--window", dialog, "ctrl"}, env);
        const bool bGone = !dialog.isEmpty() && CloseWithEscape(dialog, title, env);
        ::kill(static_cast<pid_t>(guide.processId()), SIGTERM);
        const bool bEnded = guide.waitForFinished(kHangBoundMs);
        if (!bEnded)
            ReportStacks(guide);
        EndProgram(guide);
        QVERIFY2(!dialog.isEmpty(), qPrintable(title));
        QVERIFY(bGone);
        QVERIFY2(bEnded, "the guide did not end on a termination signal: its stacks are above");
        QCOMPARE(guide.exitStatus(), QProcess::NormalExit);
        QCOMPARE(guide.exitCode(), 0);
    }

    // Natively on Wayland, where the user asks for it or where the X display does not
    // answer: the guide starts (the start-up tip's place is stored, which happens once the
    // main window shows), opens nothing on the X display, and ends with status 0. The
    // toolkit's teardown of its Wayland connection can hang (its event threads waiting on
    // each other, seen under a loaded KWin), so the guide's end does not go through it: a
    // teardown that never returns changes nothing.
    void guideRunsNatively_data()
    {
        QTest::addColumn<QStringList>("variables");
        QTest::newRow("the user's choice") << QStringList{"QT_QPA_PLATFORM=wayland"};
        QTest::newRow("X display that does not answer") << QStringList{"DISPLAY=:97"};
        QTest::newRow("toolkit teardown that never ends")
            << QStringList{"QT_QPA_PLATFORM=wayland", "LD_PRELOAD=" HUNG_WAYLAND_TEARDOWN};
    }

    void guideRunsNatively()
    {
        QFETCH(QStringList, variables);
        QTemporaryDir config;
        QTemporaryDir work;
        QProcessEnvironment env = SessionEnvironment(config.path());
        const QProcessEnvironment xEnv = env;
        for (const QString& variable : variables)
            env.insert(variable.section('=', 0, 0), variable.section('=', 1));
        // A sanitizer's runtime would insist on being loaded before what is preloaded.
        if (env.contains("LD_PRELOAD"))
            env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":verify_asan_link_order=0");
        const QString settings = config.filePath("fablor.INI");
        QVERIFY(WriteBytes(settings, "[Tip]\nStartUp=1\n"));
        QVERIFY(WriteBytes(work.filePath("tips.txt"), "The first tip.\n"));
        QProcess guide;
        guide.setProcessEnvironment(env);
        guide.setWorkingDirectory(work.path());
        KeepCoreDump(guide);
        guide.start(FABLOR_BINARY, {});
        QTRY_VERIFY2_WITH_TIMEOUT(ReadBytes(settings).contains("FilePos"),
                                  "the start-up tip's place was not stored", kHangBoundMs);
        const QStringList onX = SearchWindows({"--name", "Tarnwick"}, xEnv);
        ::kill(static_cast<pid_t>(guide.processId()), SIGTERM);
        const bool bEnded = guide.waitForFinished(kHangBoundMs);
        if (!bEnded)
            ReportStacks(guide);
        EndProgram(guide);
        QVERIFY2(bEnded, "the guide did not end on a termination signal: its stacks are above");
        QCOMPARE(onX, QStringList());
        // What the guide said, should it have crashed.
        QVERIFY2(guide.exitStatus() == QProcess::NormalExit,
                 guide.readAllStandardError().constData());
        QCOMPARE(guide.exitCode(), 0);
    }

    // Natively, every dialog and box is a child of its owner for the compositor, which
    // keeps it with that window, and the splash is one of the main window's; each opens
    // and closes without waiting on anything the compositor does not give.
    void windowsAreChildrenOfTheirOwners_data()
    {
        QTest::addColumn<UINT>("command");
        QTest::newRow("Tip of the Day") << UINT(ID_TIP_OF_THE_DAY);
        QTest::newRow("About") << UINT(ID_APP_ABOUT);
        QTest::newRow("other programs") << UINT(ID_OTHER_PROGRAMS);
    }

    void windowsAreChildrenOfTheirOwners()
    {
        QFETCH(UINT, command);
        AppFixture fixture;
        fixture.m_bKeepSplash = true;
        QVERIFY(fixture.Start());
        CMainFrame* frame = fixture.Frame();
        // Read before anything waits: on a loaded machine the splash's three seconds may be
        // over by the time the main window is exposed.
        QPointer<CSplashScreenWnd> splash = CSplashScreenWnd::ActiveSplash();
        QVERIFY(splash && splash->windowHandle());
        QCOMPARE(splash->windowHandle()->transientParent(), frame->windowHandle());
        QVERIFY(QTest::qWaitForWindowExposed(frame));
        if (splash)
            splash->HideSplash();

        QWindow* pParent = nullptr;
        bool bOpened = false;
        WhenModalUp<CDialog>(frame, [&](CDialog& dialog) {
            bOpened = true;
            pParent = dialog.windowHandle()->transientParent();
            dialog.reject();
        });
        frame->SendCommand(command);
        QVERIFY(bOpened);
        QCOMPARE(pParent, frame->windowHandle());
    }

    // Through the X display, as a user's start does: F1 opens the help window there, on
    // its topic, while the guide answers the key pressed right after it; the guide then
    // ends with status 0, and its help with it. The help browser that the guide starts
    // publishes its tree on an accessibility bus of the suite's own.
    void helpOpensThroughTheXDisplay()
    {
        QTemporaryDir config;
        QTemporaryDir work;
        QTemporaryDir folder;
        const AccessibilityBus bus;
        QVERIFY2(bus.IsUp(), "no accessibility bus (Debian packages dbus-daemon and "
                             "at-spi2-core)");
        QProcessEnvironment env = SessionEnvironment(config.path());
        env.insert("XDG_DATA_HOME", folder.path());
        QProcess guide;
        guide.setProcessEnvironment(env);
        guide.setWorkingDirectory(work.path());
        KeepCoreDump(guide);
        guide.start(bus.Publishing(FABLOR_BINARY, folder.path()), {"-Embedding"});
        const QString frame = WaitForWindowTitled("Tarnwick - Morvane", env);
        QVERIFY2(!frame.isEmpty(), "no main window on the X display");
        // Keys are the active window's: a loaded manager may take its time to make the new
        // main window active. weston's lists no active window.
        if (SessionPlacesWindows()) {
            QVERIFY2(WaitUntil([&] { return ActiveWindow(env) == frame.toULongLong(); }),
                     "the main window never became the active one");
        }
        // A key whose press opened or closed a window in an earlier case can stay held on
        // the X display when the focus moved before its release arrived (seen under KWin's
        // Xwayland: F6, repeating): the display then drops the next press of it.
        RunForOutput({"xdotool", "keyup", "F1", "F6", "Escape"}, env);
        // One after the other, as a user types them: F6 reaches the guide before anything
        // that the help window does can take the keyboard from it.
        RunForOutput({"xdotool", "key", "--window", frame, "F1", "F6"}, env);
        const QString about = WaitForWindowTitled("About the Win32 Fablor", env);
        const bool bAboutGone = !about.isEmpty()
                                && CloseWithEscape(about, "About the Win32 Fablor", env);
        const qint64 browser = ChildOf(guide.processId());
        const bool bOnX = browser && WaitUntil([&] {
            return !SearchWindows({"--onlyvisible", "--pid", QString::number(browser)}, env)
                        .isEmpty();
        });
        Shown shown;
        const auto showsTopic = [&] {
            return (shown = ShownBy(bus, browser)) == s_mainWindowHelp;
        };
        // What it shows when the wait ends is compared below.
        if (bOnX)
            (void)WaitUntil(showsTopic);
        ::kill(static_cast<pid_t>(guide.processId()), SIGTERM);
        const bool bEnded = guide.waitForFinished(kHangBoundMs);
        EndProgram(guide);
        QVERIFY2(!about.isEmpty(), "F6 right after F1 opened no About box");
        QVERIFY(bAboutGone);
        QVERIFY2(browser, "F1 started no help browser");
        QVERIFY2(bOnX, "no help window on the X display");
        QCOMPARE(shown, s_mainWindowHelp);
        QVERIFY2(bEnded, "the guide did not end on a termination signal");
        QCOMPARE(guide.exitStatus(), QProcess::NormalExit);
        QCOMPARE(guide.exitCode(), 0);
        QTRY_VERIFY2_WITH_TIMEOUT(!IsRunning(browser), "the help browser outlived the guide",
                                  kHangBoundMs);
    }

    // Natively on Wayland, where the user asks for it or where the X display does not
    // answer: F1 starts the help browser natively too, and it shows the topic while the
    // guide answers the next key. Nothing of it is on the X display.
    void helpOpensNatively_data()
    {
        QTest::addColumn<bool>("bXAway");
        QTest::newRow("the user's choice") << false;
        QTest::newRow("X display that does not answer") << true;
    }

    void helpOpensNatively()
    {
        QFETCH(bool, bXAway);
        const QProcessEnvironment xEnv = QProcessEnvironment::systemEnvironment();
        const CEnvGuard platform("QT_QPA_PLATFORM");
        const CEnvGuard display("DISPLAY");
        const CEnvGuard data("XDG_DATA_HOME");
        QTemporaryDir folder;
        qputenv("XDG_DATA_HOME", folder.path().toLocal8Bit());
        if (bXAway) {
            qunsetenv("QT_QPA_PLATFORM");
            qputenv("DISPLAY", ":97");
        }
        const AccessibilityBus bus;
        QVERIFY(bus.IsUp());
        SetHelpEngine(std::make_unique<CAssistantEngine>(
            bus.Publishing(CAssistantEngine::InstalledProgram(), folder.path())));
        auto& engine = static_cast<CAssistantEngine&>(AfxHelpEngine());
        AppFixture fixture;
        fixture.m_programPath = FABLOR_BINARY;
        QVERIFY(fixture.Start({"-Embedding"}));
        CMainFrame* frame = fixture.Frame();
        QVERIFY(QTest::qWaitForWindowExposed(frame));

        QTest::keyClick(frame, Qt::Key_F1);
        const qint64 browser = engine.ProcessId();
        bool bAbout = false;
        AnswerNextModal<QDialog>(qApp, [&bAbout](QDialog&) { bAbout = true; });
        QTest::keyClick(frame, Qt::Key_F6);
        QVERIFY(bAbout);
        QVERIFY(IsRunning(browser));
        QTRY_COMPARE_WITH_TIMEOUT(ShownBy(bus, browser), s_mainWindowHelp, kHangBoundMs);
        QCOMPARE(EnvironmentOf(browser, "QT_QPA_PLATFORM"), QByteArray("wayland"));
        QCOMPARE(SearchWindows({"--pid", QString::number(browser)}, xEnv), QStringList());
        QVERIFY(fixture.m_boxes.empty());
        frame->DestroyWindow();
        QTRY_VERIFY2_WITH_TIMEOUT(!IsRunning(browser), "the help browser outlived the guide",
                                  kHangBoundMs);
        SetHelpEngine(nullptr);
    }

    void episodeWindowAndBoxAreChildrenOfTheMainWindow()
    {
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
        QCOMPARE(window->windowHandle()->transientParent(), frame->windowHandle());
        window->SendCommand(IDOK);
        QTRY_VERIFY(!frame->IsEpisodeWindowOpen());

        CMessageBox box({frame, "text", "caption", MB_OK});
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QCOMPARE(box.windowHandle()->transientParent(), frame->windowHandle());
    }
};

int main(int argc, char** argv)
{
    // The suite's own windows are native Wayland ones; the guide it starts chooses for
    // itself.
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "wayland");
    QApplication application(argc, argv);
    TestWaylandSession test;
    const int nStatus = QTest::qExec(&test, argc, argv);
    // The toolkit's teardown of its Wayland connection can hang, in this suite as in the
    // guide (see guideRunsNatively): with every result written, the suite ends without it.
    std::fflush(nullptr);
    std::_Exit(nStatus);
}

#include "tst_wayland_session.moc"
