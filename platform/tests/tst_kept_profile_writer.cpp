// SPDX-License-Identifier: MIT
// Another copy of the guide stopped in the middle of its settings write, holding the lock:
// this copy's window must never wait on it, and its update must reach the file once the other
// copy is done, without undoing the other's.
#include "platform/app/kept_profile_writer.h"
#include "platform/settings/profile_file.h"
#include "platform/system/atomic_file.h"
#include "platform/system/write_lock.h"
#include "testlib/file_fixture.h"
#include "testlib/file_opens.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr char kBefore[] = "[Tip]\nStartUp=0\nFilePos=5\n";
// What the other copy writes when it goes on: a key of ours changed, a section of its own.
constexpr char kOthers[] = "[Tip]\nStartUp=1\nFilePos=5\n[Other]\nChild=1\n";

// A writer that takes the lock, stops itself, and when continued writes kOthers; returns once
// it is stopped.
pid_t StoppedWriter(const std::string& strPath)
{
    const pid_t child = ::fork();
    if (child == 0) {
        // A process group of its own, whose link into the session is this test: the kernel
        // sends SIGHUP and SIGCONT to the stopped members of a group left orphaned, as the
        // suite's group can be when its launcher ends first.
        ::setpgid(0, 0);
        {
            const CWriteLock lock(strPath);
            if (!lock.Locked())
                ::_exit(2);
            ::raise(SIGSTOP);
            if (!ReplaceFiles({{strPath, kOthers}}, nullptr))
                ::_exit(3);
        }
        ::_exit(0);
    }
    int nStatus = 0;
    if (child < 0 || ::waitpid(child, &nStatus, WUNTRACED) != child || !WIFSTOPPED(nStatus))
        return -1;
    return child;
}

bool Continued(pid_t child)
{
    int nStatus = 0;
    return ::kill(child, SIGCONT) == 0 && ::waitpid(child, &nStatus, 0) == child
        && WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0;
}

} // namespace

class CKeptProfileWriterTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void heldUpWriteIsWrittenWhenLockFrees();
    void exitWaitsBoundedTime();

private:
    QString IniPath() const { return m_pDir->filePath("fablor.INI"); }

    std::unique_ptr<QTemporaryDir> m_pDir;
    pid_t m_child = -1;
};

void CKeptProfileWriterTest::init()
{
    m_pDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_pDir->isValid());
    QVERIFY(WriteBytes(IniPath(), kBefore));
    m_child = StoppedWriter(IniPath().toStdString());
    QVERIFY(m_child > 0);
}

void CKeptProfileWriterTest::cleanup()
{
    if (m_child > 0) {
        ::kill(m_child, SIGKILL);
        ::waitpid(m_child, nullptr, 0);
    }
    m_child = -1;
}

void CKeptProfileWriterTest::heldUpWriteIsWrittenWhenLockFrees()
{
    CProfileFile profile(IniPath().toStdString());
    CKeptProfileWriter writer(profile);

    // An action tries the lock once and goes on: it never waits for the other writer, not
    // even a moment of trying again and again.
    CFileOpens lockOpens(m_pDir->path(), ".fablor.INI.lock");
    QVERIFY(lockOpens.IsWatching());
    QElapsedTimer elapsed;
    elapsed.start();
    QVERIFY(!profile.WriteProfileInt("Tip", "FilePos", 70));
    QVERIFY(!profile.WriteProfileEntries({{"Tip", "FilePos", "77"}, {"Tip", "New", "x"}}));
    QVERIFY2(elapsed.elapsed() < 1000, QByteArray::number(elapsed.elapsed()));
    QCOMPARE(lockOpens.Opened(), 2);

    // Kept, read back, and nothing written under the other's lock.
    QVERIFY(profile.HasKeptEntries());
    QCOMPARE(profile.GetProfileInt("Tip", "FilePos", 0), 77);
    QCOMPARE(profile.GetProfileString("Tip", "New", ""), "x");
    QCOMPARE(ReadBytes(IniPath()), QByteArray(kBefore));

    QVERIFY(Continued(std::exchange(m_child, -1)));
    // Only the keys this copy changed: the other's StartUp and section stay.
    QTRY_COMPARE_WITH_TIMEOUT(ReadBytes(IniPath()),
                              QByteArray("[Tip]\nStartUp=1\nFilePos=77\nNew=x\n[Other]\nChild=1\n"),
                              10000);
    QVERIFY(!profile.HasKeptEntries());
    QCOMPARE(QDir(m_pDir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"fablor.INI"});
}

void CKeptProfileWriterTest::exitWaitsBoundedTime()
{
    CProfileFile profile(IniPath().toStdString());
    CKeptProfileWriter writer(profile);
    QVERIFY(!profile.WriteProfileInt("Tip", "FilePos", 77));

    // The end waits two seconds at most for a copy that may never go on.
    QElapsedTimer elapsed;
    elapsed.start();
    writer.Finish();
    QVERIFY2(elapsed.elapsed() < 5000, QByteArray::number(elapsed.elapsed()));
    QCOMPARE(ReadBytes(IniPath()), QByteArray(kBefore));

    // The other copy's update is whole once it goes on.
    QVERIFY(Continued(std::exchange(m_child, -1)));
    QCOMPARE(ReadBytes(IniPath()), QByteArray(kOthers));
}

QTEST_GUILESS_MAIN(CKeptProfileWriterTest)

#include "tst_kept_profile_writer.moc"
