// SPDX-License-Identifier: MIT
// The program under a real window manager (openbox, on an X server of the test's own),
// where the manager, not the program, decides where a new main window goes.
#include "testlib/crash_report.h"
#include "testlib/helper_check.h"
#include "testlib/openbox.h"
#include "testlib/wait_until.h"
#include "testlib/x11_command.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// An X server with a window manager, for the life of the object.
class Desktop
{
public:
    explicit Desktop(const QString& screen = "1280x1024x24") : m_screen(screen) {}

    // Starts both and waits for each to be up; false, with the step that failed recorded.
    [[nodiscard]] bool Start()
    {
        // No reset when the last client leaves: a client that connects meanwhile (the
        // manager, slow to start on a loaded machine) would find no display.
        m_server.start("Xvfb", {"-displayfd", "1", "-screen", "0", m_screen, "-nolisten",
                                "tcp", "-noreset"});
        // Xvfb writes its display number once it accepts clients.
        HELPER_VERIFY2(WaitUntil([this] {
                           m_server.waitForReadyRead(0);
                           return m_server.canReadLine()
                                  || m_server.state() == QProcess::NotRunning;
                       }),
                       "Xvfb wrote no display number");
        HELPER_VERIFY2(m_server.canReadLine(),
                       qPrintable("Xvfb: " + m_server.errorString() + "\n"
                                  + QString::fromLocal8Bit(m_server.readAllStandardError())));
        m_display = ":" + QString::fromLatin1(m_server.readLine()).trimmed();
        return m_manager.Start(Environment());
    }

    ~Desktop()
    {
        m_manager.Stop();
        m_server.terminate();
        if (!m_server.waitForFinished(kHangBoundMs))
            m_server.kill();
        m_server.waitForFinished();
    }

    QProcessEnvironment Environment() const { return EnvironmentOnDisplay(m_display); }

    // Runs a command on this display to its end and gives its output, trimmed.
    QString Run(const QStringList& command) const { return RunForOutput(command, Environment()); }

    // Starts the guide on this display with a settings folder and a working folder of its own,
    // where it may dump core.
    void StartGuide(QProcess& guide, const QString& config, const QString& work,
                    const QStringList& arguments = {}, const QString& scale = {}) const
    {
        QProcessEnvironment env = Environment();
        env.insert("XDG_CONFIG_HOME", config);
        if (!scale.isEmpty())
            env.insert("QT_SCALE_FACTOR", scale);
        guide.setProcessEnvironment(env);
        guide.setWorkingDirectory(work);
        KeepCoreDump(guide);
        guide.start(FABLOR_BINARY, arguments);
    }

    // The splash's X id, once the manager lists it and the window with this id; empty
    // when it does not.
    QString WaitForSplashListedWith(const QString& window) const
    {
        QString splash;
        const bool bListed = WaitUntil(
            [&] {
                splash = Stacking().contains(window) ? ListedSplash(Environment()) : QString();
                return !splash.isEmpty();
            });
        return bListed ? splash : QString();
    }

    // The manager's stacking order, bottom first, ids in hex.
    QString Stacking() const { return StackingOrder(Environment()); }

    QString Property(const QString& window, const QString& name) const
    {
        return WindowProperty(window, name, Environment());
    }

    // Waits for a mapped window with this exact title; its X id, or empty.
    QString WaitForWindow(const QString& title) const
    {
        return WaitForWindowTitled(title, Environment());
    }

    // The window's place and size on the screen now.
    QRect Geometry(const QString& window) const
    {
        const QString shell = Run({"xdotool", "getwindowgeometry", "--shell", window});
        QMap<QString, int> values;
        for (const QString& line : shell.split('\n'))
            values[line.section('=', 0, 0)] = line.section('=', 1).toInt();
        return QRect(values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]);
    }

    // "Normal" or "Iconic", as the manager has the window now.
    QString WindowState(const QString& window) const
    {
        return Run({"xprop", "-id", window, "WM_STATE"})
            .section("window state: ", 1).section('\n', 0, 0).trimmed();
    }

    // The window with the manager's borders.
    QRect Frame(const QString& window) const { return FrameOnScreen(window, Environment()); }
    QRect WorkArea() const { return ::WorkArea(Environment()); }

private:
    QString m_screen;
    QProcess m_server;
    COpenbox m_manager;
    QString m_display;
};

} // namespace

class TestWindowManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        for (const char* tool : {"Xvfb", "openbox", "xdotool", "xprop"})
            if (QStandardPaths::findExecutable(tool).isEmpty())
                QSKIP(qPrintable(QString("needs %1").arg(tool)));
    }

    // The start-up Tip of the Day stands over the middle of the main window where the
    // manager finally put it, not over where the window was before it was placed.
    void startUpTipIsCentredOverThePlacedFrame()
    {
        Desktop desktop;
        QVERIFY(desktop.Start());
        QTemporaryDir config;
        QTemporaryDir work;
        QProcess guide;
        desktop.StartGuide(guide, config.path(), work.path());
        const QString frame = desktop.WaitForWindow("Tarnwick - Morvane");
        const QString tip = desktop.WaitForWindow("Tip of the Day");
        QVERIFY(!frame.isEmpty() && !tip.isEmpty());
        // The manager may move the frame after mapping it: the tip must end up over where
        // it stays. A tip centred over the frame's first place never matches once it moved.
        QPoint frameCentre;
        QPoint tipCentre;
        const auto centred = [&] {
            frameCentre = desktop.Geometry(frame).center();
            tipCentre = desktop.Geometry(tip).center();
            return (frameCentre - tipCentre).manhattanLength() <= 8;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(centred(),
                                  qPrintable(QString("frame centre %1,%2, tip centre %3,%4")
                                                 .arg(frameCentre.x()).arg(frameCentre.y())
                                                 .arg(tipCentre.x()).arg(tipCentre.y())),
                                  kHangBoundMs);
        EndProgram(guide);
    }

    // A start-up window that waits for an answer stands over the splash, which stands over
    // the main window only: a splash that asks to stay on top of everything hides the
    // tip or the box for three seconds. Each says to the manager that it can be moved
    // and closed, and no more.
    void splashStandsBetweenMainWindowAndWindowToAnswer_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("mainShown");
        QTest::newRow("start-up tip") << QStringList{} << QByteArray() << "Tip of the Day"
                                      << true;
        // The document is opened before the main window shows.
        QTest::newRow("start-up box") << QStringList{"no-such-file.txt"}
                                      << QByteArray("[Tip]\nStartUp=1\n") << "Win32 Fablor"
                                      << false;
    }

    void splashStandsBetweenMainWindowAndWindowToAnswer()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, settings);
        QFETCH(QString, title);
        QFETCH(bool, mainShown);
        Desktop desktop;
        QVERIFY(desktop.Start());
        QTemporaryDir config;
        QTemporaryDir work;
        if (!settings.isEmpty()) {
            QFile file(config.filePath("fablor.INI"));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(settings) == settings.size());
        }
        QProcess guide;
        desktop.StartGuide(guide, config.path(), work.path(), arguments);
        const QString frame = mainShown ? HexWindowId(desktop.WaitForWindow("Tarnwick - Morvane"))
                                        : QString();
        const QString answer = HexWindowId(desktop.WaitForWindow(title));
        const QString splash = desktop.WaitForSplashListedWith(answer);
        const QString stacking = desktop.Stacking();
        const QString functions = desktop.Property(answer, "_MOTIF_WM_HINTS");
        const QString actions = desktop.Property(answer, "_NET_WM_ALLOWED_ACTIONS");
        EndProgram(guide);
        QVERIFY(!splash.isEmpty() && !answer.isEmpty());
        QVERIFY(!mainShown || !frame.isEmpty());
        QVERIFY2((frame.isEmpty() || stacking.indexOf(frame) < stacking.indexOf(splash))
                     && stacking.indexOf(splash) < stacking.indexOf(answer),
                 qPrintable(QString("main %1, splash %2, %3 %4: %5")
                                .arg(frame, splash, title, answer, stacking)));
        // Flags, then functions: move (4) and close (0x20).
        QCOMPARE(functions.section(", ", 1, 1), QString("0x24"));
        // What the manager then offers. openbox keeps offering to minimise a dialog
        // whatever its hints say; resizing and maximising it does not.
        for (const char* action : {"_NET_WM_ACTION_MOVE", "_NET_WM_ACTION_CLOSE"})
            QVERIFY2(actions.contains(action), qPrintable(actions));
        for (const char* action : {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE"})
            QVERIFY2(!actions.contains(action), qPrintable(actions));
    }

    // The episode window is never left minimised behind a main window that shows: its
    // open flag would make every episode command do nothing the user sees. openbox,
    // which offers to minimise it, takes the main window along; restoring the main window
    // brings both back.
    void episodeWindowIsNeverMinimisedWithoutItsOwner()
    {
        Desktop desktop;
        QVERIFY(desktop.Start());
        QTemporaryDir config;
        QTemporaryDir work;
        QVERIFY(QDir(work.path()).mkpath("zizi32dt"));
        QFile record(work.filePath("zizi32dt/ep101.dat"));
        QVERIFY(record.open(QIODevice::WriteOnly) && record.write(QByteArray(715, '\0')) == 715);
        record.close();
        QProcess guide;
        desktop.StartGuide(guide, config.path(), work.path(), {"-Embedding"});
        const QString frame = desktop.WaitForWindow("Tarnwick - Morvane");
        QVERIFY(!frame.isEmpty());
        desktop.Run({"xdotool", "key", "--window", frame, "ctrl+r"});
        const QString episode = desktop.WaitForWindow("Morvane Fablor v2.0");
        QVERIFY(!episode.isEmpty());
        // As the minimise box does: the request goes to the manager.
        desktop.Run({"xdotool", "windowminimize", episode});
        const bool bMinimised = WaitUntil(
            [&] { return desktop.WindowState(episode) == "Iconic"; });
        const QString frameState = desktop.WindowState(frame);
        desktop.Run({"xdotool", "windowactivate", frame});
        const bool bBack = WaitUntil(
            [&] {
                return desktop.WindowState(frame) == "Normal"
                       && desktop.WindowState(episode) == "Normal";
            });
        EndProgram(guide);
        QVERIFY2(!bMinimised || frameState == "Iconic", qPrintable(frameState));
        QVERIFY(bBack);
    }


    // On a small screen at a large scale the main window's default size, frame and all,
    // fits the work area (its status bar is not cut off), and so does the tip. The splash
    // keeps its size beside the windows around it, as at 100 %: the picture's size times
    // the scale, in the work area where it fits, from its top-left corner where it does
    // not; so it shows beside the tip that stands over it, where the tip of a splash
    // drawn at its own size in screen pixels covers it whole.
    void startUpWindowsFitTheWorkArea_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("scale");
        QTest::addColumn<QSize>("splashSize");   // in screen pixels
        QTest::newRow("1280 x 1024 at 100 %") << "1280x1024x24" << "1" << QSize(520, 317);
        QTest::newRow("1280 x 800 at 150 %") << "1280x800x24" << "1.5" << QSize(780, 476);
        QTest::newRow("1024 x 600 at 125 %") << "1024x600x24" << "1.25" << QSize(650, 396);
        QTest::newRow("1024 x 768 at 150 %") << "1024x768x24" << "1.5" << QSize(780, 476);
        QTest::newRow("1024 x 768 at 200 %") << "1024x768x24" << "2" << QSize(1040, 634);
    }

    void startUpWindowsFitTheWorkArea()
    {
        QFETCH(QString, screen);
        QFETCH(QString, scale);
        QFETCH(QSize, splashSize);
        Desktop desktop(screen);
        QVERIFY(desktop.Start());
        QTemporaryDir config;
        QTemporaryDir work;
        QProcess guide;
        desktop.StartGuide(guide, config.path(), work.path(), {}, scale);
        const QString frame = HexWindowId(desktop.WaitForWindow("Tarnwick - Morvane"));
        const QString tip = HexWindowId(desktop.WaitForWindow("Tip of the Day"));
        const QString splash = tip.isEmpty() ? QString() : desktop.WaitForSplashListedWith(tip);
        const QString stacking = desktop.Stacking();
        const QRect workArea = desktop.WorkArea();
        QList<QPair<QString, QRect>> frames;
        for (const QString& window : {frame, tip, splash})
            frames.append({window, window.isEmpty() ? QRect() : desktop.Frame(window)});
        EndProgram(guide);
        QVERIFY(!workArea.isEmpty());
        const QRect splashRect = frames[2].second;
        const bool bSplashFits = splashSize.width() <= workArea.width()
                                 && splashSize.height() <= workArea.height();
        for (const auto& [window, rect] : frames) {
            const bool bWhole = window != splash || bSplashFits;
            QVERIFY2(!window.isEmpty()
                         && (bWhole ? workArea.contains(rect)
                                    : workArea.contains(rect.topLeft())
                                          && (rect.left() == workArea.left()
                                              || rect.top() == workArea.top())),
                     qPrintable(QString("%1: %2,%3 %4x%5 in %6x%7").arg(window)
                                    .arg(rect.x()).arg(rect.y()).arg(rect.width())
                                    .arg(rect.height()).arg(workArea.width())
                                    .arg(workArea.height())));
        }
        const QRect covered = splashRect & frames[1].second;
        QCOMPARE(splashRect.size(), splashSize);
        const qint64 area = qint64(splashRect.width()) * splashRect.height();
        const qint64 hidden = qint64(covered.width()) * covered.height();
        QVERIFY2((area - hidden) * 5 >= area,
                 qPrintable(QString("%1 of %2 pixels of the splash under the tip")
                                .arg(hidden).arg(area)));
        QVERIFY2(stacking.indexOf(frame) < stacking.indexOf(splash)
                     && stacking.indexOf(splash) < stacking.indexOf(tip),
                 qPrintable(stacking));
    }

    // A screen too small for the start-up windows at this scale (320 x 240 of the toolkit's
    // pixels): each still stands on it from its top-left corner, the splash goes after its
    // three seconds by itself, and the tip then answers its keys.
    void tooSmallAScreenKeepsTheGuideUsable()
    {
        Desktop desktop("640x480x24");
        QVERIFY(desktop.Start());
        QTemporaryDir config;
        QTemporaryDir work;
        QProcess guide;
        desktop.StartGuide(guide, config.path(), work.path(), {}, "2");
        const QString frame = HexWindowId(desktop.WaitForWindow("Tarnwick - Morvane"));
        const QString tip = HexWindowId(desktop.WaitForWindow("Tip of the Day"));
        const QString splash = tip.isEmpty() ? QString() : desktop.WaitForSplashListedWith(tip);
        const QRect workArea = desktop.WorkArea();
        QList<QPair<QString, QRect>> frames;
        for (const QString& window : {frame, tip, splash})
            frames.append({window, window.isEmpty() ? QRect() : desktop.Frame(window)});
        const bool bSplashWent = QTest::qWaitFor(
            [&] { return !desktop.Stacking().contains(splash); }, kHangBoundMs);
        SendClosingKey(tip, "Escape", desktop.Environment());
        const bool bTipClosed = QTest::qWaitFor(
            [&] { return !desktop.Stacking().contains(tip); }, kHangBoundMs);
        guide.kill();
        guide.waitForFinished();
        for (const auto& [window, rect] : frames)
            QVERIFY2(!window.isEmpty() && workArea.contains(rect.topLeft()),
                     qPrintable(QString("%1 at %2,%3").arg(window).arg(rect.x()).arg(rect.y())));
        QVERIFY(bSplashWent);
        QVERIFY(bTipClosed);
    }
};

QTEST_GUILESS_MAIN(TestWindowManager)
#include "tst_window_manager.moc"
