// SPDX-License-Identifier: MIT
// The program under a real window manager (openbox, on an X server of the test's own),
// where the manager, not the program, decides where a new main window goes.
#include "x11_command.h"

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
    Desktop()
    {
        m_server.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x1024x24",
                                "-nolisten", "tcp"});
        if (!m_server.waitForReadyRead(10000))
            return;
        m_display = ":" + QString::fromLatin1(m_server.readLine()).trimmed();
        m_manager.setProcessEnvironment(Environment());
        m_manager.start("openbox", {});
        // The manager is up once it names itself on the root window.
        for (int i = 0; i < 100 && !Run({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"})
                                        .contains("window id"); ++i)
            QTest::qWait(50);
    }

    ~Desktop()
    {
        for (QProcess* process : {&m_manager, &m_server}) {
            process->terminate();
            if (!process->waitForFinished(3000))
                process->kill();
            process->waitForFinished();
        }
    }

    bool IsUp() const { return !m_display.isEmpty() && m_manager.state() == QProcess::Running; }

    QProcessEnvironment Environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", m_display);
        env.remove("WAYLAND_DISPLAY");
        env.remove("QT_QPA_PLATFORM");
        return env;
    }

    // Runs a command on this display to its end and gives its output, trimmed.
    QString Run(const QStringList& command) const { return RunForOutput(command, Environment()); }

    // Starts the guide on this display with a settings folder and a working folder of its own.
    void StartGuide(QProcess& guide, const QString& config, const QString& work) const
    {
        QProcessEnvironment env = Environment();
        env.insert("XDG_CONFIG_HOME", config);
        guide.setProcessEnvironment(env);
        guide.setWorkingDirectory(work);
        guide.start(FABLOR_BINARY, {});
    }

    // Waits for a mapped window with this exact title; its X id, or empty.
    QString WaitForWindow(const QString& title) const
    {
        return WaitForWindowTitled(title, Environment());
    }

    // The window's place and size on the screen, once they have stopped changing.
    QRect Geometry(const QString& window) const
    {
        QRect last;
        for (int i = 0; i < 40; ++i) {
            const QString shell = Run({"xdotool", "getwindowgeometry", "--shell", window});
            QMap<QString, int> values;
            for (const QString& line : shell.split('\n'))
                values[line.section('=', 0, 0)] = line.section('=', 1).toInt();
            const QRect now(values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]);
            if (now == last)
                return now;
            last = now;
            QTest::qWait(50);
        }
        return last;
    }

private:
    QProcess m_server;
    QProcess m_manager;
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
        QVERIFY(desktop.IsUp());
        QTemporaryDir config;
        QTemporaryDir work;
        QProcess guide;
        desktop.StartGuide(guide, config.path(), work.path());
        const QString frame = desktop.WaitForWindow("Tarnwick - Morvane");
        const QString tip = desktop.WaitForWindow("Tip of the Day");
        QVERIFY(!frame.isEmpty() && !tip.isEmpty());
        const QPoint frameCentre = desktop.Geometry(frame).center();
        const QPoint tipCentre = desktop.Geometry(tip).center();
        guide.kill();
        guide.waitForFinished();
        QVERIFY2((frameCentre - tipCentre).manhattanLength() <= 8,
                 qPrintable(QString("frame centre %1,%2, tip centre %3,%4")
                                .arg(frameCentre.x()).arg(frameCentre.y())
                                .arg(tipCentre.x()).arg(tipCentre.y())));
    }

    // The manager stacks a splash below a main window mapped after it unless the splash
    // asks to stay on top; owning it is not enough under openbox.
    void splashStaysAboveTheMainWindow()
    {
        Desktop desktop;
        QVERIFY(desktop.IsUp());
        QTemporaryDir config;
        QTemporaryDir work;
        QProcess guide;
        desktop.StartGuide(guide, config.path(), work.path());
        const QString frame = desktop.WaitForWindow("Tarnwick - Morvane");
        const QString frameId = QStringLiteral("0x%1").arg(frame.toULongLong(), 0, 16);
        // The splash has no title of its own: the toolkit names it after the program. The
        // manager lists a window once it has taken it on, so both are waited for.
        static const QRegularExpression splashLine(
            R"((0x[0-9a-f]+) "fablor": \("fablor" "fablor"\))");
        QString splash;
        QString stacking;
        for (int i = 0; i < 40; ++i) {
            splash = splashLine.match(desktop.Run({"xwininfo", "-root", "-tree"})).captured(1);
            stacking = desktop.Run({"xprop", "-root", "_NET_CLIENT_LIST_STACKING"});
            if (!splash.isEmpty() && stacking.contains(splash) && stacking.contains(frameId))
                break;
            QTest::qWait(50);
        }
        guide.kill();
        guide.waitForFinished();
        QVERIFY(!frame.isEmpty() && !splash.isEmpty());
        // xprop lists the ids in hex, bottom first.
        QVERIFY2(stacking.indexOf(frameId) >= 0
                     && stacking.indexOf(splash) > stacking.indexOf(frameId),
                 qPrintable(stacking));
    }
};

QTEST_GUILESS_MAIN(TestWindowManager)
#include "tst_window_manager.moc"
