// SPDX-License-Identifier: MIT
// Writers of the settings file in other processes: killed at any moment, or two at once.
#include "platform/settings/profile_file.h"
#include "testlib/file_fixture.h"

#include <QDir>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// More repetitions on request, for measuring: FABLOR_WRITER_REPEATS=2000.
int Repeats(int nDefault)
{
    const char* value = std::getenv("FABLOR_WRITER_REPEATS");
    return value != nullptr && std::atoi(value) > 0 ? std::atoi(value) : nDefault;
}

// The settings between the kills: other sections before and after, CR LF lines among them.
QByteArray Settings(const QByteArray& filePos, int nKills)
{
    return "; kept\r\n[Window]\r\nLeft = 10 ; odd\r\n\r\n[Tip]\r\nStartUp=1\r\nFilePos="
        + filePos + "\r\nTimeStamp=Tue Mar 05 14:07:09 1996\r\n\r\n[Last]\r\nKills="
        + QByteArray::number(nKills) + "\r\n";
}

// The key that writer w writes on its i-th write ("W1_7"). Appended piece by piece: GCC 12
// warns falsely at -O3 on a literal added to a temporary string.
std::string WriterKey(int w, int i)
{
    std::string key = "W";
    key += std::to_string(w);
    key += '_';
    key += std::to_string(i);
    return key;
}

} // namespace

class CProfileWritersTest : public QObject
{
    Q_OBJECT

private slots:
    void killedWriterLeavesFileWhole();
    void twoWritersLoseNoUpdate();

private:
    QStringList Entries(const QTemporaryDir& dir) const
    {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

void CProfileWritersTest::killedWriterLeavesFileWhole()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("fablor.INI");
    QVERIFY(WriteBytes(path, Settings("0", 0)));
    CProfileFile profile(path.toStdString());
    const QRegularExpression whole(
        "^"
        + QRegularExpression::escape(QString::fromLatin1(Settings("FILEPOS", 4242)))
              .replace("FILEPOS", "(\\d+)")
              .replace("4242", "(\\d+)")
        + "$");

    const int nRepeats = Repeats(200);
    int nFilePos = 0;
    int nOld = 0;
    int nNew = 0;
    for (int nKill = 1; nKill <= nRepeats; ++nKill) {
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            for (int n = nFilePos + 1;; ++n)
                profile.WriteProfileInt("Tip", "FilePos", n);
        }
        const auto delay = std::chrono::microseconds(QRandomGenerator::global()->bounded(4000));
        std::this_thread::sleep_for(delay);
        ::kill(child, SIGKILL);
        QVERIFY(::waitpid(child, nullptr, 0) == child);

        // Old or new, whole, with every other line as it was.
        const QRegularExpressionMatch match = whole.match(QString::fromLatin1(ReadBytes(path)));
        QVERIFY2(match.hasMatch(), ReadBytes(path).constData());
        QCOMPARE(match.captured(2).toInt(), nKill - 1);
        const int nFound = match.captured(1).toInt();
        QVERIFY(nFound >= nFilePos);
        (nFound == nFilePos ? nOld : nNew) += 1;
        nFilePos = nFound;

        // The next write clears what the killed one left behind.
        QVERIFY(profile.WriteProfileInt("Last", "Kills", nKill));
        QCOMPARE(ReadBytes(path), Settings(QByteArray::number(nFilePos), nKill));
        QCOMPARE(Entries(dir), QStringList{"fablor.INI"});
    }
    qInfo("%d kills: %d left the old file, %d a new one; no temporary after the next write",
          nRepeats, nOld, nNew);
}

void CProfileWritersTest::twoWritersLoseNoUpdate()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("fablor.INI");
    QVERIFY(WriteBytes(path, "[Tip]\nStartUp=0\n"));
    const int nWrites = Repeats(200);

    // Each writer adds keys of its own: a read-modify-write that overlaps another drops the
    // other's key, which the count shows. The exit status counts refused writes.
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        writers[w] = ::fork();
        QVERIFY(writers[w] >= 0);
        if (writers[w] == 0) {
            CProfileFile mine(path.toStdString());
            int nRefused = 0;
            for (int i = 0; i < nWrites; ++i) {
                const std::string key = WriterKey(w, i);
                nRefused += mine.WriteProfileInt("Tip", key, i) ? 0 : 1;
            }
            ::_exit(nRefused > 255 ? 255 : nRefused);
        }
    }
    int nRefused = 0;
    for (const pid_t writer : writers) {
        int nStatus = 0;
        QVERIFY(::waitpid(writer, &nStatus, 0) == writer);
        QVERIFY(WIFEXITED(nStatus));
        nRefused += WEXITSTATUS(nStatus);
    }

    CProfileFile profile(path.toStdString());
    int nLost = 0;
    for (int w = 0; w < 2; ++w) {
        for (int i = 0; i < nWrites; ++i) {
            const std::string key = WriterKey(w, i);
            nLost += profile.GetProfileInt("Tip", key, -1) == i ? 0 : 1;
        }
    }
    qInfo("two writers, %d updates each: %d lost (%.1f %%), %d refused", nWrites, nLost,
          100.0 * nLost / (2 * nWrites), nRefused);
    QCOMPARE(nRefused, 0);
    QCOMPARE(nLost, 0);
    QCOMPARE(profile.GetProfileInt("Tip", "StartUp", -1), 0);
    QCOMPARE(Entries(dir), QStringList{"fablor.INI"});
}

QTEST_APPLESS_MAIN(CProfileWritersTest)

#include "tst_profile_writers.moc"
