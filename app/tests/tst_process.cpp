// SPDX-License-Identifier: MIT
// The program as a process: its exit status and the ways it ends. The window tests run
// on the X display that the test command starts (FABLOR_TEST_DISPLAY).
#include "testlib/wait_until.h"
#include "testlib/x11_command.h"

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

// Starts the built program as a child process and judges it from outside, by its windows, its
// error output and how it ends. Guide owns one such process with its own environment and folders,
// while the helpers find windows and send keys on the same test display. A test waits for a window
// before it acts on it, then checks both the kind of exit and the exit code.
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

// What the system says of a process after its name: its state first; empty when it is gone.
QString ProcessStat(qint64 pid)
{
    QFile stat(QString("/proc/%1/stat").arg(pid));
    return stat.open(QIODevice::ReadOnly) ? QString::fromLatin1(stat.readAll()).section(") ", 1)
                                          : QString();
}

// A running process, not one ended and waiting to be reaped.
bool IsRunning(qint64 pid)
{
    const QString stat = ProcessStat(pid);
    return !stat.isEmpty() && !stat.startsWith('Z');
}

// When the process started: with its id, it names that process and no later one.
QString StartTime(qint64 pid)
{
    return ProcessStat(pid).section(' ', 19, 19);
}

class Guide
{
public:
    explicit Guide(bool bOnDisplay, const QStringList& arguments = {})
    {
        QFile tips(m_work.filePath("tips.txt"));
        if (tips.open(QIODevice::WriteOnly))
            tips.write("The first tip.\n");
        tips.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", m_config.path());
        // The help engine's own copy of the help goes there too.
        env.insert("XDG_DATA_HOME", m_config.path());
        env.remove("QT_QPA_PLATFORM");
        env.remove("WAYLAND_DISPLAY");
        if (bOnDisplay)
            env.insert("DISPLAY", TestDisplay());
        else
            env.remove("DISPLAY");
        m_process.setProcessEnvironment(env);
        m_process.setWorkingDirectory(m_work.path());
        // As a terminal starts it: interrupts are not ignored.
        m_process.setChildProcessModifier([] { std::signal(SIGINT, SIG_DFL); });
        m_process.start(FABLOR_BINARY, arguments);
    }

    ~Guide()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
        for (auto it = m_children.cbegin(); it != m_children.cend(); ++it) {
            if (StartTime(it.key()) == it.value())
                ::kill(pid_t(it.key()), SIGKILL);
        }
    }

    QByteArray Settings() const
    {
        QFile file(m_config.filePath("fablor.INI"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The processes the guide has started (the help engine), remembered so that none
    // outlives the test.
    QList<qint64> Children()
    {
        QFile file(QString("/proc/%1/task/%1/children").arg(m_process.processId()));
        if (file.open(QIODevice::ReadOnly)) {
            for (const QByteArray& id : file.readAll().split(' ')) {
                const qint64 pid = id.toLongLong();
                if (pid > 0 && !m_children.contains(pid))
                    m_children.insert(pid, StartTime(pid));
            }
        }
        return m_children.keys();
    }

    QProcess m_process;

private:
    QTemporaryDir m_config;
    QTemporaryDir m_work;
    QMap<qint64, QString> m_children;  // with when each started
};

} // namespace

class TestProcess : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A skip here skips the whole suite, including the test that runs without a display.
        if (TestDisplay().isEmpty())
            QSKIP("needs the X display that the test command starts");
    }

    void noDisplayIsOneClearLine()
    {
        Guide guide(false);
        QVERIFY(guide.m_process.waitForFinished(kHangBoundMs));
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
        QVERIFY(guide.m_process.waitForFinished(kHangBoundMs));
        QCOMPARE(guide.m_process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(guide.m_process.exitCode(), 0);
    }

    // At any moment, also in the dialogs of the start-up before the main loop runs, and
    // the end is the usual one: the tip's place stored, the help engine closed.
    void terminationEndsWithoutTheQuestion_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("key");      // pressed on the main window first, or none
        QTest::addColumn<QString>("window");   // waited for before the signal, or none
        const struct
        {
            const char* pszMoment;
            QStringList arguments;
            const char* pszKey;
            const char* pszWindow;
        } moments[] = {
            {"running", {"-Embedding"}, "", "Tarnwick - Morvane"},
            {"start-up tip", {}, "", "Tip of the Day"},
            {"start-up file error", {"missing.txt", "-Embedding"}, "", "Win32 Fablor"},
            {"exit question", {"-Embedding"}, "F9", "Exit the F.B.L.?"},
            {"help open", {"-Embedding"}, "F1", ""},
        };
        const struct
        {
            int nSignal;
            const char* pszName;
        } endings[] = {{SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}, {SIGINT, "SIGINT"}};
        for (const auto& moment : moments) {
            for (const auto& ending : endings) {
                QTest::addRow("%s, %s", moment.pszMoment, ending.pszName)
                    << ending.nSignal << moment.arguments << QString(moment.pszKey)
                    << QString(moment.pszWindow);
            }
        }
    }

    void terminationEndsWithoutTheQuestion()
    {
        QFETCH(int, signal);
        QFETCH(QStringList, arguments);
        QFETCH(QString, key);
        QFETCH(QString, window);
        Guide guide(true, arguments);
        if (!key.isEmpty()) {
            const QString frame = WaitForWindow("Tarnwick - Morvane");
            QVERIFY(!frame.isEmpty());
            Run("xdotool", {"windowfocus", "--sync", frame});
            Run("xdotool", {"key", key});
        }
        qint64 engine = 0;
        if (key == "F1") {
            // The help engine is up once a window of its own shows.
            QTRY_VERIFY_WITH_TIMEOUT(!guide.Children().isEmpty(), kHangBoundMs);
            engine = guide.Children().first();
            QVERIFY(!Run("timeout", {"60", "xdotool", "search", "--sync", "--onlyvisible",
                                     "--pid", QString::number(engine)})
                         .isEmpty());
        }
        if (!window.isEmpty())
            QVERIFY(!WaitForWindow(window).isEmpty());
        ::kill(static_cast<pid_t>(guide.m_process.processId()), signal);
        QVERIFY(guide.m_process.waitForFinished(kHangBoundMs));
        QCOMPARE(guide.m_process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(guide.m_process.exitCode(), 0);
        if (window == "Tip of the Day")
            QVERIFY2(guide.Settings().contains("FilePos=15"), guide.Settings().constData());
        if (engine != 0)
            QTRY_VERIFY2_WITH_TIMEOUT(!IsRunning(engine), "the help engine still runs", kHangBoundMs);
    }
};

QTEST_GUILESS_MAIN(TestProcess)
#include "tst_process.moc"
