// SPDX-License-Identifier: MIT
// The program as a process where no window can be opened: the two switches answered on
// standard output first, and a window system that does not start said in one line.
#include "testlib/wait_until.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstring>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// An X display that takes connections and never answers them, on the abstract socket that
// the X libraries try first for a display's name: nothing is left in the file system.
class CSilentDisplay
{
public:
    CSilentDisplay()
    {
        for (int n = 700; n < 800 && m_fd < 0; ++n) {
            const QByteArray path = "/tmp/.X11-unix/X" + QByteArray::number(n);
            if (QFile::exists(QString::fromLatin1(path)))
                continue;
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_un address = {};
            address.sun_family = AF_UNIX;
            std::memcpy(address.sun_path + 1, path.constData(), std::size_t(path.size()));
            const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + path.size());
            if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), length) == 0
                && ::listen(fd, 4) == 0) {
                m_fd = fd;
                m_display = ":" + QString::number(n);
            } else if (fd >= 0) {
                ::close(fd);
            }
        }
    }

    ~CSilentDisplay()
    {
        for (const int fd : {m_client, m_fd}) {
            if (fd >= 0)
                ::close(fd);
        }
    }

    CSilentDisplay(const CSilentDisplay&) = delete;
    CSilentDisplay& operator=(const CSilentDisplay&) = delete;

    QString Display() const { return m_display; }

    // True once a program has connected and sent its greeting: it then waits for an
    // answer that never comes.
    bool WaitForGreeting(int nBoundMs)
    {
        pollfd listener = {m_fd, POLLIN, 0};
        if (m_fd < 0 || ::poll(&listener, 1, nBoundMs) != 1)
            return false;
        m_client = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
        pollfd client = {m_client, POLLIN, 0};
        char byte = 0;
        return m_client >= 0 && ::poll(&client, 1, nBoundMs) == 1
            && ::recv(m_client, &byte, 1, MSG_PEEK) == 1;
    }

private:
    int m_fd = -1;
    int m_client = -1;
    QString m_display;
};

// What RunGuide hands back to both tests. A run that did not end by itself carries CrashExit and
// code -1, so it already fails at the status comparison, the first one each test makes.
struct Outcome
{
    QProcess::ExitStatus status;
    int nCode;
    QString out;
    QString err;
};

// Runs the program without any display, with these variables added.
Outcome RunGuide(const QStringList& arguments, const QStringList& variables = {})
{
    QTemporaryDir work;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Removed before the caller's variables go in, so that the desktop the test runs on does not
    // show through and a variable given by a row still counts.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
        env.remove(name);
    env.insert("XDG_CONFIG_HOME", work.path());
    for (const QString& variable : variables) {
        const QString name = variable.section('=', 0, 0);
        // Everything after the first equals sign is the value, further equals signs included. An
        // empty value unsets the variable: "XDG_RUNTIME_DIR=" removes it instead of passing an
        // empty string.
        const QString value = variable.section('=', 1);
        if (value.isEmpty())
            env.remove(name);
        else
            env.insert(name, value);
    }
    QProcess process;
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(work.path());
    process.start(FABLOR_BINARY, arguments);
    // Also false when the program could not be started, which then gives the same outcome as a run
    // longer than ten seconds.
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
        return {QProcess::CrashExit, -1, "", "<did not end>"};
    }
    return {process.exitStatus(), process.exitCode(),
            QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

} // namespace

class TestWithoutDisplay : public QObject
{
    Q_OBJECT

private slots:
    void infoSwitchesNeedNoDisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("firstLine");
        QTest::newRow("--help") << QStringList{"--help"}
                                << "Usage: fablor [-Embedding | -Automation] [FILE]";
        QTest::newRow("--version") << QStringList{"--version"} << "fablor 2.0";
        // The working folder is new and empty, so the file named first does not exist; the switch
        // behind it must still be answered, with nothing on standard error.
        QTest::newRow("--version after a file") << QStringList{"missing.txt", "--version"}
                                                << "fablor 2.0";
    }

    void infoSwitchesNeedNoDisplay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, firstLine);
        const Outcome outcome = RunGuide(arguments);
        QCOMPARE(outcome.status, QProcess::NormalExit);
        QCOMPARE(outcome.nCode, 0);
        // Only the first line is compared, so more text may follow it.
        QCOMPARE(outcome.out.section('\n', 0, 0), firstLine);
        QCOMPARE(outcome.err, QString());
    }

    // Each would otherwise end in the toolkit's abort and its advice to reinstall.
    void windowSystemThatCannotStart_data()
    {
        QTest::addColumn<QStringList>("variables");
        QTest::newRow("Wayland socket with no compositor")
            << QStringList{"WAYLAND_DISPLAY=fablor-no-compositor-0"};
        QTest::newRow("Wayland, no runtime folder")
            << QStringList{"WAYLAND_DISPLAY=fablor-no-compositor-0", "XDG_RUNTIME_DIR=",
                           "XDG_SESSION_TYPE=wayland"};
        QTest::newRow("X display that does not answer") << QStringList{"DISPLAY=:213"};
        QTest::newRow("no such platform") << QStringList{"QT_QPA_PLATFORM=fablor-none"};
        // Has the same variable as the first row. The test adds the arguments when it finds
        // "command line" in the row's name, so renaming the row can silently drop them.
        QTest::newRow("platform named on the command line is not used")
            << QStringList{"WAYLAND_DISPLAY=fablor-no-compositor-0"};
    }

    void windowSystemThatCannotStart()
    {
        QFETCH(QStringList, variables);
        // Qt's offscreen platform needs no display, so exit code 1 shows that the option had no
        // effect.
        const QStringList arguments = QString(QTest::currentDataTag()).contains("command line")
            ? QStringList{"-platform", "offscreen"} : QStringList{};
        const Outcome outcome = RunGuide(arguments, variables);
        QCOMPARE(outcome.status, QProcess::NormalExit);
        QCOMPARE(outcome.nCode, 1);
        // One newline means one finished line; a further message from the toolkit would raise the
        // count.
        QCOMPARE(outcome.err.count('\n'), 1);
        QVERIFY2(outcome.err.contains("no window system answers"), qPrintable(outcome.err));
        // Without its first letter the word matches both "Reinstall" and "reinstall".
        QVERIFY2(!outcome.err.contains("einstall"), qPrintable(outcome.err));
    }

    // No loop runs while the toolkit connects; a signal then must not wait for the display
    // (which may hold the connection for as long as it lives) but end the program at once,
    // as a display that cannot be reached does.
    void signalWhileTheDisplayNeverAnswers_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }

    void signalWhileTheDisplayNeverAnswers()
    {
        QFETCH(int, signal);
        CSilentDisplay display;
        QVERIFY2(!display.Display().isEmpty(), "no free display number for the silent display");
        QTemporaryDir work;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
            env.remove(name);
        env.insert("DISPLAY", display.Display());
        env.insert("XDG_CONFIG_HOME", work.path());
        QProcess guide;
        guide.setProcessEnvironment(env);
        guide.setWorkingDirectory(work.path());
        // As a terminal starts it: interrupts are not ignored.
        guide.setChildProcessModifier([] { std::signal(SIGINT, SIG_DFL); });
        guide.start(FABLOR_BINARY, {});
        QVERIFY2(display.WaitForGreeting(kHangBoundMs), "the program never connected to the display");
        ::kill(pid_t(guide.processId()), signal);
        const bool bEnded = guide.waitForFinished(10000);
        if (!bEnded) {
            guide.kill();
            guide.waitForFinished();
        }
        QVERIFY2(bEnded, "still connecting after the signal");
        const QString error = QString::fromLocal8Bit(guide.readAllStandardError());
        QCOMPARE(guide.exitStatus(), QProcess::NormalExit);
        QCOMPARE(guide.exitCode(), 1);
        QCOMPARE(error.count('\n'), 1);
        QVERIFY2(error.contains("no window system answers"), qPrintable(error));
    }
};

QTEST_GUILESS_MAIN(TestWithoutDisplay)
#include "tst_without_display.moc"
