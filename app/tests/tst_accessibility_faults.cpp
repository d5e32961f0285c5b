// SPDX-License-Identifier: MIT
// An accessibility stack that is missing, stopped or gone never holds the guide: it shows
// its window and answers a key as it does with none. Each case makes a session bus and an
// accessibility bus of its own, as a screen reader's session has them, and breaks one part.
#include "testlib/accessibility_bus.h"
#include "testlib/x11_command.h"
#include "testlib/x11_test.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>
#include <vector>

namespace {

const QString s_stage = QStringLiteral(FABLOR_STAGE_DIR);

// A guide that waits on the stack waits 25 s for each call it makes (for good on a
// stopped accessibility bus); one that does not shows and answers in about a second, and
// within this on a loaded machine.
constexpr qint64 kAnswerBound = 20000;

// A process of the stack, stopped for the life of the object.
class CStopped
{
public:
    explicit CStopped(qint64 pid) : m_pid(pid) { ::kill(pid_t(m_pid), SIGSTOP); }
    ~CStopped() { ::kill(pid_t(m_pid), SIGCONT); }
    CStopped(const CStopped&) = delete;
    CStopped& operator=(const CStopped&) = delete;

private:
    qint64 m_pid;
};

} // namespace

class TestAccessibilityFaults : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { FABLOR_SKIP_WITHOUT_X11(); }

    void neverHoldsTheGuide_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("no session bus") << "no session bus";
        QTest::newRow("accessibility bus gone") << "bus gone";
        QTest::newRow("accessibility bus dies") << "bus dies";
        QTest::newRow("session bus stopped") << "session stopped";
        QTest::newRow("launcher stopped") << "launcher stopped";
        QTest::newRow("accessibility bus stopped") << "bus stopped";
        QTest::newRow("registry stopped") << "registry stopped";
    }

    void neverHoldsTheGuide()
    {
        QFETCH(QString, fault);
        AccessibilityBus bus;
        QVERIFY2(bus.IsUp(), "no accessibility bus (Debian packages dbus-daemon and "
                             "at-spi2-core)");
        QVERIFY(bus.AnnounceScreenReader());
        const qint64 registry = bus.RegistryPid();
        QVERIFY(registry > 0);
        QVERIFY(bus.BusPid() > 0);

        QTemporaryDir config;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
        env.insert("XDG_CONFIG_HOME", config.path());
        env.insert("DBUS_SESSION_BUS_ADDRESS", fault == "no session bus"
                                                   ? "unix:path=" + config.filePath("none")
                                                   : bus.SessionAddress());
        std::vector<std::unique_ptr<CStopped>> stopped;
        if (fault == "bus gone") {
            ::kill(pid_t(bus.BusPid()), SIGKILL);
            ::kill(pid_t(registry), SIGKILL);
        } else if (fault == "session stopped") {
            stopped.push_back(std::make_unique<CStopped>(bus.SessionPid()));
        } else if (fault == "launcher stopped") {
            stopped.push_back(std::make_unique<CStopped>(bus.LauncherPid()));
        } else if (fault == "bus stopped") {
            stopped.push_back(std::make_unique<CStopped>(bus.BusPid()));
        } else if (fault == "registry stopped") {
            stopped.push_back(std::make_unique<CStopped>(registry));
        }

        QProcess guide;
        guide.setProcessEnvironment(env);
        guide.setWorkingDirectory(s_stage);
        QElapsedTimer timer;
        timer.start();
        guide.start(FABLOR_BINARY, {"-Embedding"});
        QVERIFY2(!WaitForWindowTitled("Tarnwick - Morvane", env).isEmpty(),
                 "the main window did not show");
        if (fault == "bus dies") {
            ::kill(pid_t(bus.BusPid()), SIGKILL);
            ::kill(pid_t(registry), SIGKILL);
        }
        PressOnDisplay("F6");
        QVERIFY2(!WaitForWindowTitled("About the Win32 Fablor", env).isEmpty(),
                 "F6 opened no About box");
        QVERIFY2(timer.elapsed() < kAnswerBound, qPrintable(QString::number(timer.elapsed())));
        guide.terminate();
        QVERIFY(guide.waitForFinished(kAnswerBound));
        QCOMPARE(guide.exitCode(), 0);
    }
};

FABLOR_X11_TEST_MAIN(TestAccessibilityFaults)
#include "tst_accessibility_faults.moc"
