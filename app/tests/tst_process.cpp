// SPDX-License-Identifier: MIT
// The program as a process: its exit status and the ways it ends. The window tests run
// on the X display that the test command starts (FABLOR_TEST_DISPLAY).
#include "testlib/x11_command.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

QString TestDisplay()
{
    return qEnvironmentVariable("FABLOR_TEST_DISPLAY");
}

QProcessEnvironment OnTestDisplay()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", TestDisplay());
    return env;
}

// Runs a command on the test display to its end and gives its standard output, trimmed.
QString Run(const QString& program, const QStringList& arguments)
{
    return RunForOutput(QStringList{program} + arguments, OnTestDisplay());
}

QString WaitForWindow(const QString& title)
{
    return WaitForWindowTitled(title, OnTestDisplay());
}

class Guide
{
public:
    explicit Guide(bool bOnDisplay, const QStringList& arguments = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", m_config.path());
        env.remove("QT_QPA_PLATFORM");
        env.remove("WAYLAND_DISPLAY");
        if (bOnDisplay)
            env.insert("DISPLAY", TestDisplay());
        else
            env.remove("DISPLAY");
        m_process.setProcessEnvironment(env);
        m_process.setWorkingDirectory(m_work.path());
        m_process.start(FABLOR_BINARY, arguments);
    }

    ~Guide()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    QProcess m_process;

private:
    QTemporaryDir m_config;
    QTemporaryDir m_work;
};

} // namespace

class TestProcess : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (TestDisplay().isEmpty())
            QSKIP("needs the X display that the test command starts");
    }

    void noDisplayIsOneClearLine()
    {
        Guide guide(false);
        QVERIFY(guide.m_process.waitForFinished(10000));
        QCOMPARE(guide.m_process.exitStatus(), QProcess::NormalExit);
        QVERIFY(guide.m_process.exitCode() != 0);
        const QString error = QString::fromLocal8Bit(guide.m_process.readAllStandardError());
        QCOMPARE(error.count('\n'), 1);
        QVERIFY2(error.contains("no display"), qPrintable(error));
    }

    void yesEndsWithStatusZero()
    {
        Guide guide(true, {"-Embedding"});
        const QString frame = WaitForWindow("Tarnwick - Morvane");
        QVERIFY(!frame.isEmpty());
        Run("xdotool", {"windowfocus", "--sync", frame});
        Run("xdotool", {"key", "F9"});
        const QString question = WaitForWindow("Exit the F.B.L.?");
        QVERIFY(!question.isEmpty());
        Run("xdotool", {"windowfocus", "--sync", question});
        Run("xdotool", {"key", "Return"});
        QVERIFY(guide.m_process.waitForFinished(10000));
        QCOMPARE(guide.m_process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(guide.m_process.exitCode(), 0);
    }

    // At any moment, also in the dialogs of the start-up before the main loop runs.
    void terminationEndsWithoutTheQuestion_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("window");   // waited for before the signal
        const struct
        {
            const char* pszMoment;
            QStringList arguments;
            const char* pszWindow;
        } moments[] = {
            {"running", {"-Embedding"}, "Tarnwick - Morvane"},
            {"start-up tip", {}, "Tip of the Day"},
            {"start-up file error", {"missing.txt", "-Embedding"}, "Win32 Fablor"},
            {"exit question", {"-Embedding"}, "Exit the F.B.L.?"},
        };
        for (const auto& moment : moments) {
            for (const int signal : {SIGTERM, SIGHUP}) {
                QTest::addRow("%s, %s", moment.pszMoment, signal == SIGTERM ? "SIGTERM" : "SIGHUP")
                    << signal << moment.arguments << QString(moment.pszWindow);
            }
        }
    }

    void terminationEndsWithoutTheQuestion()
    {
        QFETCH(int, signal);
        QFETCH(QStringList, arguments);
        QFETCH(QString, window);
        Guide guide(true, arguments);
        if (window == "Exit the F.B.L.?") {
            const QString frame = WaitForWindow("Tarnwick - Morvane");
            QVERIFY(!frame.isEmpty());
            Run("xdotool", {"windowfocus", "--sync", frame});
            Run("xdotool", {"key", "F9"});
        }
        QVERIFY(!WaitForWindow(window).isEmpty());
        ::kill(static_cast<pid_t>(guide.m_process.processId()), signal);
        QVERIFY(guide.m_process.waitForFinished(10000));
        QCOMPARE(guide.m_process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(guide.m_process.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(TestProcess)
#include "tst_process.moc"
