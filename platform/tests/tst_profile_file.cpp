// SPDX-License-Identifier: MIT
#include "platform/settings/profile_file.h"
#include "testlib/env_guard.h"
#include "testlib/file_fixture.h"
#include "testlib/odd_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <memory>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Checks CProfileFile against real files: what it reads from hand-written text, which bytes a
// write leaves, and what stays when a write is refused or fails. Before each row init makes a new
// folder; a test then usually puts a file at IniPath, lets a profile act on it and compares the
// bytes on the disk. Table values are QByteArray and pass through this helper with their length,
// so bytes that are no UTF-8 arrive unchanged. The default path test works on environment
// variables alone and touches no file.
std::string Std(const QByteArray& bytes)
{
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

// A hand-written file in which other sections share the key names, so that a lookup that
// ignores the section, or takes a later duplicate, reads a wrong value.
constexpr char kMixedFile[] =
    "; settings of the guide\n"
    "StartUp=7\n"
    "[Other]\n"
    "StartUp=8\n"
    "[tip]\n"
    "  startup  =  42  \n"
    "STARTUP=9\n"
    "Plain line without a value\n"
    ";FilePos=5\n"
    "Path=C:\\DATA\\tips.txt\n"
    "Double=\"  padded  \"\n"
    "Single=' x '\n"
    "Odd=\"half'\n"
    "Bytes=\xe9\xff\x01\n"
    "Empty=\n"
    "[TIP]\n"
    "FilePos=3\n"
    "Later=1\n";

} // namespace

class CProfileFileTest : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void readsHandWrittenValues_data();
    void readsHandWrittenValues();
    void readsNumbers_data();
    void readsNumbers();
    void readsCrLfFile();
    void missingFileGivesDefaults();
    void readsFileAfreshOnEveryCall();

    void writeKeepsRestOfFile_data();
    void writeKeepsRestOfFile();
    void writeRoundTrips_data();
    void writeRoundTrips();
    void writeRefusesTextThatBreaksLines_data();
    void writeRefusesTextThatBreaksLines();
    void writeCreatesMissingFolders();
    void writeKeepsPermissions();
    void writeThroughLinkKeepsLink();
    void failedWriteWhereParentIsFile();
    void failedWriteLeavesOldFileIntact();
    void oddPathIsNeitherWaitedOnNorReplaced_data();
    void oddPathIsNeitherWaitedOnNorReplaced();
    void writeRemovesOnlyStaleTemporaries();

    void defaultPath_data();
    void defaultPath();

private:
    // Usable only once init has run, since m_pDir is null until then.
    QString IniPath() const { return m_pDir->filePath("fablor.INI"); }

    std::unique_ptr<QTemporaryDir> m_pDir;
};

void CProfileFileTest::init()
{
    // The assignment destroys the folder of the row before, with all that is in it, so no file,
    // lock or temporary is carried from one row to the next. This is why there is no cleanup slot.
    m_pDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_pDir->isValid());
}

void CProfileFileTest::readsHandWrittenValues_data()
{
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("expected");

    // "Tip" finds "[tip]" and "StartUp" finds "  startup  =  42  ", which gives "42". A wrong
    // lookup shows by its value: 7 comes from before the sections, 8 from [Other], 9 from the
    // later duplicate.
    QTest::newRow("case-insensitive, first of duplicate keys, blanks trimmed")
        << QByteArray("Tip") << QByteArray("StartUp") << QByteArray("42");
    // Later=1 does stand in the file, but under the second [TIP]; the search ends with the first
    // section of that name and gives the default.
    QTest::newRow("only the first of duplicate sections")
        << QByteArray("Tip") << QByteArray("Later") << QByteArray("<default>");
    // Neither candidate may be taken: the 5 is behind a semicolon and the 3 is in the second
    // [TIP].
    QTest::newRow("comment line is no key")
        << QByteArray("Tip") << QByteArray("FilePos") << QByteArray("<default>");
    QTest::newRow("line without = is no key")
        << QByteArray("Tip") << QByteArray("Plain line without a value")
        << QByteArray("<default>");
    QTest::newRow("backslashes kept") << QByteArray("Tip") << QByteArray("Path")
                                      << QByteArray("C:\\DATA\\tips.txt");
    QTest::newRow("double quotes removed, inner blanks kept")
        << QByteArray("Tip") << QByteArray("Double") << QByteArray("  padded  ");
    QTest::newRow("single quotes removed")
        << QByteArray("Tip") << QByteArray("Single") << QByteArray(" x ");
    // The value opens with a double quote and ends with a single one. Quotes are removed only as a
    // matching pair, so both stay.
    QTest::newRow("unmatched quotes kept")
        << QByteArray("Tip") << QByteArray("Odd") << QByteArray("\"half'");
    QTest::newRow("bytes kept as bytes")
        << QByteArray("Tip") << QByteArray("Bytes") << QByteArray("\xe9\xff\x01");
    // The key is there, so its empty value comes back and not "<default>"; the default is
    // non-empty so that the two can be told apart.
    QTest::newRow("empty value") << QByteArray("Tip") << QByteArray("Empty") << QByteArray();
    QTest::newRow("other section") << QByteArray("OTHER") << QByteArray("startup")
                                   << QByteArray("8");
    // "Tips" merely begins like the section in the file; a comparison by prefix would find it and
    // give 42.
    QTest::newRow("missing section") << QByteArray("Tips") << QByteArray("StartUp")
                                     << QByteArray("<default>");
}

void CProfileFileTest::readsHandWrittenValues()
{
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, expected);
    QVERIFY(WriteBytes(IniPath(), kMixedFile));

    const CProfileFile profile(IniPath().toStdString());
    QCOMPARE(Bytes(profile.GetProfileString(Std(section), Std(key), "<default>")), expected);
}

void CProfileFileTest::readsNumbers_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("expected");

    QTest::newRow("leading blank") << QByteArray(" 42") << 42;
    QTest::newRow("digits then letters") << QByteArray("12abc") << 12;
    QTest::newRow("negative") << QByteArray("-5") << -5;
    QTest::newRow("plus sign") << QByteArray("+17") << 17;
    // An empty value counts as no number given and yields the caller's default, while text that
    // does not start with a number, as in the next row, yields 0.
    QTest::newRow("empty gives default") << QByteArray("") << -99;
    QTest::newRow("not a number") << QByteArray("abc") << 0;
    QTest::newRow("sign alone") << QByteArray("-") << 0;
    // Reading stops at the x, after the digit 0.
    QTest::newRow("hex is not read") << QByteArray("0x1F") << 0;
    QTest::newRow("quoted") << QByteArray("\"8\"") << 8;
    QTest::newRow("largest") << QByteArray("2147483647") << INT_MAX;
    QTest::newRow("smallest") << QByteArray("-2147483648") << INT_MIN;
    QTest::newRow("huge clamps") << QByteArray("99999999999") << INT_MAX;
    // Twenty digits do not fit in 64 bits either, so the clamp must not rest on a wider integer
    // holding the number first; the row before, with eleven digits, would pass even then.
    QTest::newRow("huge negative clamps") << QByteArray("-99999999999999999999") << INT_MIN;
    // The nearest value out of range: cut to 32 bits it would turn into INT_MIN.
    QTest::newRow("one past largest") << QByteArray("2147483648") << INT_MAX;
}

void CProfileFileTest::readsNumbers()
{
    QFETCH(QByteArray, value);
    QFETCH(int, expected);
    // The default asked for below, -99, is in no row's text, so a result of -99 can only be the
    // default.
    QVERIFY(WriteBytes(IniPath(), "[Tip]\nFilePos=" + value + "\n"));

    const CProfileFile profile(IniPath().toStdString());
    QCOMPARE(profile.GetProfileInt("Tip", "FilePos", -99), expected);
}

void CProfileFileTest::readsCrLfFile()
{
    // A reader that splits at the line feed alone would leave a CR at the end of the time stamp.
    QVERIFY(WriteBytes(IniPath(), "[Tip]\r\nStartUp=1\r\nTimeStamp=Tue Mar 05 14:07:09 1996\r\n"));

    const CProfileFile profile(IniPath().toStdString());
    QCOMPARE(profile.GetProfileInt("Tip", "StartUp", 0), 1);
    QCOMPARE(profile.GetProfileString("Tip", "TimeStamp", ""), "Tue Mar 05 14:07:09 1996");
}

void CProfileFileTest::missingFileGivesDefaults()
{
    const CProfileFile profile(m_pDir->filePath("nowhere/fablor.INI").toStdString());
    QCOMPARE(profile.GetProfileInt("Tip", "StartUp", 3), 3);
    QCOMPARE(profile.GetProfileString("Tip", "TimeStamp", "none"), "none");
}

void CProfileFileTest::readsFileAfreshOnEveryCall()
{
    CProfileFile profile(IniPath().toStdString());
    QVERIFY(profile.WriteProfileInt("Tip", "FilePos", 10));
    QCOMPARE(profile.GetProfileInt("Tip", "FilePos", 0), 10);

    // The file changes behind the open profile's back. The read must give 20, and the write after
    // it must start from this text too: a copy held since the first write would put FilePos=10
    // back.
    QVERIFY(WriteBytes(IniPath(), "[Tip]\nFilePos=20\n"));
    QCOMPARE(profile.GetProfileInt("Tip", "FilePos", 0), 20);
    QVERIFY(profile.WriteProfileString("Tip", "TimeStamp", "x"));
    QCOMPARE(ReadBytes(IniPath()), QByteArray("[Tip]\nFilePos=20\nTimeStamp=x\n"));
}

void CProfileFileTest::writeKeepsRestOfFile_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QByteArray>("after");

    // Lines a tidy writer might be tempted to reformat: a comment, blanks around the equals sign,
    // a line that is no entry, an empty line. They must come out byte for byte.
    const QByteArray others = "; keep me\n[Window]\nLeft = 10 ; odd\nno equals sign\n\n";
    QTest::newRow("key line rewritten as key=value, in the caller's spelling")
        << others + "[Tip]\nStartUp=0\nFilePos = 12  \nTimeStamp=x\n\n[Last]\nA=1\n"
        << QByteArray("filepos") << QByteArray("345")
        << others + "[Tip]\nStartUp=0\nfilepos=345\nTimeStamp=x\n\n[Last]\nA=1\n";
    // The line end belongs to the single line: the rewritten one keeps its CR LF although the next
    // line ends in a bare line feed. Blanks before the key and around the value go.
    QTest::newRow("signed and padded value loses its padding")
        << QByteArray("[Tip]\n  FilePos=  +40\r\nStartUp=0\n") << QByteArray("FilePos")
        << QByteArray("58") << QByteArray("[Tip]\nFilePos=58\r\nStartUp=0\n");
    // Reads take the first duplicate, so that is the one to change; a new value in the second
    // would never be read back.
    QTest::newRow("first of duplicate keys replaced")
        << QByteArray("[Tip]\nFilePos=1\nFilePos=2\n") << QByteArray("FilePos")
        << QByteArray("3") << QByteArray("[Tip]\nFilePos=3\nFilePos=2\n");
    QTest::newRow("CR LF lines stay CR LF")
        << QByteArray("[Tip]\r\nStartUp=0\r\n; note\r\n[B]\r\nX=1\r\n")
        << QByteArray("StartUp") << QByteArray("1")
        << QByteArray("[Tip]\r\nStartUp=1\r\n; note\r\n[B]\r\nX=1\r\n");
    // The new line follows the last line that is not blank, here a comment, so the blank lines go
    // on separating the section from [B].
    QTest::newRow("key added at the end of its section, before blank lines")
        << QByteArray("[Tip]\nStartUp=0\n; last word\n\n\n[B]\nX=1\n")
        << QByteArray("FilePos") << QByteArray("7")
        << QByteArray("[Tip]\nStartUp=0\n; last word\nFilePos=7\n\n\n[B]\nX=1\n");
    // Longer than one read of the file: the blank lines held back are read a second time.
    const QByteArray blankRun(200000, '\n');
    QTest::newRow("key added before blank lines longer than a read")
        << "[Tip]\nStartUp=0\n" + blankRun + "[B]\nX=1\n" << QByteArray("FilePos")
        << QByteArray("7") << "[Tip]\nStartUp=0\nFilePos=7\n" + blankRun + "[B]\nX=1\n";
    // A line of 100,002 characters stands between the header and the key. The key is found only if
    // the search still knows, after all of it, that it is in [Tip] and at the start of a line.
    QTest::newRow("key line after a long section rewritten")
        << "[Tip]\n" + QByteArray(100000, 'a') + "=1\nFilePos=1\n" << QByteArray("FilePos")
        << QByteArray("2") << "[Tip]\n" + QByteArray(100000, 'a') + "=1\nFilePos=2\n";
    QTest::newRow("key added in CR LF file")
        << QByteArray("[Tip]\r\nStartUp=0\r\n") << QByteArray("FilePos")
        << QByteArray("7") << QByteArray("[Tip]\r\nStartUp=0\r\nFilePos=7\r\n");
    // The last line has to be ended first, or the result would be "StartUp=0FilePos=7", one entry
    // with a wrong value.
    QTest::newRow("key added after last line without line end")
        << QByteArray("[A]\nX=1\n[Tip]\nStartUp=0") << QByteArray("FilePos")
        << QByteArray("7") << QByteArray("[A]\nX=1\n[Tip]\nStartUp=0\nFilePos=7\n");
    // Reads look only into the first [Tip], so a key added to the second would be lost to them.
    QTest::newRow("key added only to the first of duplicate sections")
        << QByteArray("[Tip]\nA=1\n[Tip]\nB=2\n") << QByteArray("FilePos")
        << QByteArray("7") << QByteArray("[Tip]\nA=1\nFilePos=7\n[Tip]\nB=2\n");
    // The unfinished last line is ended, then a blank line sets the new section apart. The key
    // named Tip in [Other] must not pass for the section.
    QTest::newRow("section created at the end")
        << others + "[Other]\nTip=1" << QByteArray("StartUp") << QByteArray("1")
        << others + "[Other]\nTip=1\n\n[Tip]\nStartUp=1\n";
    QTest::newRow("section created in empty file")
        << QByteArray() << QByteArray("StartUp") << QByteArray("1")
        << QByteArray("[Tip]\nStartUp=1\n");
    // An entry above the first header belongs to no section: it is neither changed nor found, and
    // [Tip] is created below it.
    QTest::newRow("lines before the first section are no keys")
        << QByteArray("StartUp=5\n") << QByteArray("StartUp") << QByteArray("1")
        << QByteArray("StartUp=5\n\n[Tip]\nStartUp=1\n");
    // Blanks at the ends are trimmed on reading, so the writer puts quotes around the value; the
    // read-back in the test checks that they come off again.
    QTest::newRow("value that would lose blanks is quoted")
        << QByteArray("[Tip]\nTimeStamp=x\n") << QByteArray("TimeStamp")
        << QByteArray(" padded ") << QByteArray("[Tip]\nTimeStamp=\" padded \"\n");
}

void CProfileFileTest::writeKeepsRestOfFile()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, after);
    QVERIFY(WriteBytes(IniPath(), before));

    CProfileFile profile(IniPath().toStdString());
    QVERIFY(profile.WriteProfileString("Tip", Std(key), Std(value)));
    QCOMPARE(ReadBytes(IniPath()), after);
    QCOMPARE(Bytes(profile.GetProfileString("Tip", Std(key), "")), value);
}

void CProfileFileTest::writeRoundTrips_data()
{
    QTest::addColumn<QByteArray>("value");

    QTest::newRow("time stamp") << QByteArray("Tue Mar 05 14:07:09 1996");
    QTest::newRow("backslashes") << QByteArray("C:\\DATA\\");
    QTest::newRow("outer blanks") << QByteArray("  two  ");
    // Written bare, this value would lose its own quotes when read, since one matching pair is
    // removed; the writer has to protect it. The same holds for the single quotes below.
    QTest::newRow("quoted text") << QByteArray("\"quoted\"");
    QTest::newRow("single quotes") << QByteArray("'a'");
    // One character is both the first and the last, so it must not be taken for a pair.
    QTest::newRow("lone quote") << QByteArray("\"");
    QTest::newRow("high bytes") << QByteArray("caf\xe9 \x80\xff");
    // Only the first equals sign divides key from value, and a semicolon inside a value opens no
    // comment.
    QTest::newRow("equals and semicolon") << QByteArray("a=b;c");
    QTest::newRow("empty") << QByteArray();
}

void CProfileFileTest::writeRoundTrips()
{
    QFETCH(QByteArray, value);
    CProfileFile profile(IniPath().toStdString());

    QVERIFY(profile.WriteProfileString("Tip", "TimeStamp", Std(value)));
    QCOMPARE(Bytes(profile.GetProfileString("Tip", "TimeStamp", "<default>")), value);

    // The default in the read below, 1, is none of these numbers, so an entry that was not written
    // cannot pass. INT_MIN has no positive counterpart in an int, which catches a conversion that
    // negates first.
    for (const int number : {0, -5, INT_MAX, INT_MIN})
    {
        QVERIFY(profile.WriteProfileInt("Tip", "FilePos", number));
        QCOMPARE(profile.GetProfileInt("Tip", "FilePos", 1), number);
    }
}

void CProfileFileTest::writeRefusesTextThatBreaksLines_data()
{
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("value");

    QTest::newRow("line feed in value") << QByteArray("Tip") << QByteArray("A")
                                        << QByteArray("one\ntwo");
    QTest::newRow("CR in value") << QByteArray("Tip") << QByteArray("A")
                                 << QByteArray("one\rtwo");
    // Written as it is, the line "A=B=1" would be read back as key A with the value "B=1".
    QTest::newRow("= in key") << QByteArray("Tip") << QByteArray("A=B") << QByteArray("1");
    QTest::newRow("key opens a comment") << QByteArray("Tip") << QByteArray(";A")
                                         << QByteArray("1");
    QTest::newRow("key opens a section") << QByteArray("Tip") << QByteArray("[A")
                                         << QByteArray("1");
    // Blanks around a key are trimmed, so this one has no name left.
    QTest::newRow("empty key") << QByteArray("Tip") << QByteArray("  ") << QByteArray("1");
    QTest::newRow("] in section") << QByteArray("T]p") << QByteArray("A") << QByteArray("1");
    QTest::newRow("line feed in section") << QByteArray("T\np") << QByteArray("A")
                                          << QByteArray("1");
}

void CProfileFileTest::writeRefusesTextThatBreaksLines()
{
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, value);
    // The file already holds [Tip] with the key A, so a write that cut the text short or cleaned
    // it up instead of refusing it would show as a changed line.
    const QByteArray before = "[Tip]\nA=0\n";
    QVERIFY(WriteBytes(IniPath(), before));

    CProfileFile profile(IniPath().toStdString());
    QVERIFY(!profile.WriteProfileString(Std(section), Std(key), Std(value)));
    QCOMPARE(ReadBytes(IniPath()), before);
}

void CProfileFileTest::writeCreatesMissingFolders()
{
    const QString path = m_pDir->filePath("config/deeper/fablor.INI");
    CProfileFile profile(path.toStdString());

    QVERIFY(profile.WriteProfileInt("Tip", "StartUp", 1));
    QCOMPARE(ReadBytes(path), QByteArray("[Tip]\nStartUp=1\n"));
    // Temporaries begin with a dot, as in ".fablor.INI.tmp-", so the listing has to include hidden
    // files to prove that none is left.
    QCOMPARE(QDir(m_pDir->filePath("config/deeper")).entryList(QDir::Files | QDir::Hidden),
             QStringList{"fablor.INI"});
}

void CProfileFileTest::writeKeepsPermissions()
{
    QVERIFY(WriteBytes(IniPath(), "[Tip]\nStartUp=0\n"));
    // A newly made file usually gets 0644 or 0600, so finding 0640 afterwards shows that the mode
    // was carried over to the new content.
    QVERIFY(::chmod(IniPath().toLocal8Bit().constData(), 0640) == 0);

    CProfileFile profile(IniPath().toStdString());
    QVERIFY(profile.WriteProfileInt("Tip", "StartUp", 1));
    struct stat st{};
    QVERIFY(::stat(IniPath().toLocal8Bit().constData(), &st) == 0);
    // The mask leaves out the file type, which st_mode holds as well.
    QCOMPARE(st.st_mode & 07777, mode_t(0640));
}

void CProfileFileTest::writeThroughLinkKeepsLink()
{
    const QString target = m_pDir->filePath("kept/elsewhere.INI");
    QVERIFY(QDir(m_pDir->path()).mkpath("kept"));
    QVERIFY(WriteBytes(target, "[Tip]\nStartUp=0\n"));
    // A rename onto the link's own path would put a plain file in its place and leave the target
    // with the old text; the write has to work on the target.
    QVERIFY(QFile::link(target, IniPath()));

    CProfileFile profile(IniPath().toStdString());
    QVERIFY(profile.WriteProfileInt("Tip", "StartUp", 1));
    QVERIFY(QFileInfo(IniPath()).isSymLink());
    QCOMPARE(ReadBytes(target), QByteArray("[Tip]\nStartUp=1\n"));
}

void CProfileFileTest::failedWriteWhereParentIsFile()
{
    // Tests run as the superuser, whom a read-only folder does not stop.
    const QString blocker = m_pDir->filePath("blocker");
    QVERIFY(WriteBytes(blocker, "not a folder\n"));

    CProfileFile profile(m_pDir->filePath("blocker/fablor.INI").toStdString());
    // The folder cannot be created either, as its name is taken by a file; the write must report
    // this and leave that file alone.
    QVERIFY(!profile.WriteProfileInt("Tip", "StartUp", 1));
    QCOMPARE(ReadBytes(blocker), QByteArray("not a folder\n"));
}

void CProfileFileTest::failedWriteLeavesOldFileIntact()
{
    // A file size limit below the settings file's size makes the new copy fail part-way,
    // as a full disk would; a write in place would have cut the old file short.
    QByteArray before = "[Tip]\nStartUp=0\n[Padding]\n";
    // The text starts with 26 bytes and grows by 66 a line: 62 lines bring it to 4118 bytes, about
    // four times the limit set below, so the copy fails well before its end.
    while (before.size() < 4096)
        before += "Line=" + QByteArray(60, 'p') + "\n";
    QVERIFY(WriteBytes(IniPath(), before));

    rlimit old{};
    QVERIFY(::getrlimit(RLIMIT_FSIZE, &old) == 0);
    // By default this signal ends the process at the first write past the limit. Ignored, it lets
    // that write fail with an error, which the profile then has to handle.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered; a process without privileges could not raise the hard one
    // again.
    small.rlim_cur = 1024;
    QVERIFY(::setrlimit(RLIMIT_FSIZE, &small) == 0);

    CProfileFile profile(IniPath().toStdString());
    // The result is kept and checked only after limit and handler are back: QVERIFY leaves the
    // function when it fails, and the later tests would then run under the small limit.
    const bool bWritten = profile.WriteProfileInt("Tip", "StartUp", 1);

    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY(!bWritten);
    QCOMPARE(ReadBytes(IniPath()), before);
    QCOMPARE(QDir(m_pDir->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{"fablor.INI"});
}

void CProfileFileTest::oddPathIsNeitherWaitedOnNorReplaced_data()
{
    QTest::addColumn<OddPath>("kind");
    QTest::addColumn<int>("readValue");   // of StartUp, with -1 as the default
    QTest::addColumn<bool>("written");

    // Opening a FIFO for reading normally blocks until a writer comes, which is why both calls in
    // the test run under a time limit.
    QTest::newRow("FIFO reads as missing, is kept") << OddPath::Fifo << -1 << false;
    QTest::newRow("link to a file is followed and kept") << OddPath::LinkToFile << 5 << true;
    // The write must not create the missing target through the link.
    QTest::newRow("dangling link stays dangling") << OddPath::DanglingLink << -1 << false;
    QTest::newRow("link to a device leaves the device") << OddPath::DeviceLink << -1 << false;
    QTest::newRow("folder reads as missing, is kept") << OddPath::Folder << -1 << false;
    // Replacing a file by rename asks for rights on its folder only, so the file's own read-only
    // mode has to be respected by a separate check.
    QTest::newRow("read-only file stays as it is") << OddPath::ReadOnly << 5 << false;
}

void CProfileFileTest::oddPathIsNeitherWaitedOnNorReplaced()
{
    QFETCH(OddPath, kind);
    QFETCH(int, readValue);
    QFETCH(bool, written);
    const QByteArray before = "; mine\n[Tip]\nStartUp=5\n";
    QVERIFY(MakeOddPath(IniPath(), kind, before));
    // Taken before the profile touches the path, so that a change made by the read would be
    // noticed as well as one by the write.
    const QByteArray state = PathState(IniPath());
    CProfileFile profile(IniPath().toStdString());

    int nRead = 0;
    QVERIFY(ReturnsWithinASecond([&] { nRead = profile.GetProfileInt("Tip", "StartUp", -1); },
                                 IniPath()));
    QCOMPARE(nRead, readValue);
    // Starts as the opposite of the expected result, so the comparison below fails if the call
    // never sets it.
    bool bWritten = !written;
    QVERIFY(ReturnsWithinASecond([&] { bWritten = profile.WriteProfileInt("Tip", "FilePos", 9); },
                                 IniPath()));
    QCOMPARE(bWritten, written);

    if (written) {
        QVERIFY(QFileInfo(IniPath()).isSymLink());
        // The old text ends inside [Tip] with a complete line, so the new key is simply its next
        // line.
        QCOMPARE(ReadBytes(IniPath() + ".target"), before + "FilePos=9\n");
    } else {
        QCOMPARE(PathState(IniPath()), state);
    }
    // Nothing else is left in the folder: no temporary, no lock file.
    QStringList expected{"fablor.INI"};
    if (kind == OddPath::LinkToFile)
        expected += "fablor.INI.target";
    // Without QDir::System the listing would leave out a FIFO and a dangling link, and the rows
    // for these would not find even the path itself.
    QCOMPARE(QDir(m_pDir->path()).entryList(QDir::AllEntries | QDir::Hidden
                                            | QDir::NoDotAndDotDot | QDir::System),
             expected);
}

void CProfileFileTest::writeRemovesOnlyStaleTemporaries()
{
    QVERIFY(WriteBytes(IniPath(), "[Tip]\nStartUp=0\n"));
    // A child that has ended owns nothing any more; process 1 lives as long as the system.
    const pid_t gone = ::fork();
    // _exit skips exit handlers and the flushing of buffers copied from the parent, so the child
    // does not print test output a second time.
    if (gone == 0)
        ::_exit(0);
    QVERIFY(gone > 0);
    // Until it is waited for, an ended child remains as a zombie whose process number still counts
    // as in use, and its files would look owned.
    QVERIFY(::waitpid(gone, nullptr, 0) == gone);
    // The number after "tmp-" or "old-" is that of the process that made the file; the write
    // judges by it whether the file is abandoned.
    const QString stale = m_pDir->filePath(QString(".fablor.INI.tmp-%1-a1B2c3").arg(gone));
    const QString staleBackup = m_pDir->filePath(QString(".fablor.INI.old-%1-x9Y8z7").arg(gone));
    const QString live = m_pDir->filePath(".fablor.INI.tmp-1-q0W9e8");
    // The same ended process, but the temporary of another file: a write to fablor.INI must leave
    // it, however stale.
    const QString foreign = m_pDir->filePath(QString(".other.INI.tmp-%1-a1B2c3").arg(gone));
    for (const QString& path : {stale, staleBackup, live, foreign})
        QVERIFY(WriteBytes(path, "half a write"));

    CProfileFile profile(IniPath().toStdString());
    // This one write both updates the file and clears the leftovers; nothing else in the test
    // triggers the clearing.
    QVERIFY(profile.WriteProfileInt("Tip", "StartUp", 1));

    QVERIFY(!QFileInfo::exists(stale));
    QVERIFY(!QFileInfo::exists(staleBackup));
    QVERIFY(QFileInfo::exists(live));
    QVERIFY(QFileInfo::exists(foreign));
    QCOMPARE(ReadBytes(IniPath()), QByteArray("[Tip]\nStartUp=1\n"));
}

void CProfileFileTest::defaultPath_data()
{
    QTest::addColumn<QByteArray>("configHome");   // "<unset>" for no variable
    QTest::addColumn<QString>("expected");

    QTest::newRow("config home set") << QByteArray("/cfg/here") << "/cfg/here/fablor.INI";
    QTest::newRow("unset") << QByteArray("<unset>") << "/home/viewer/.config/fablor.INI";
    QTest::newRow("empty") << QByteArray("") << "/home/viewer/.config/fablor.INI";
    // A relative folder would make the settings depend on where the program was started, so it is
    // treated like an unset variable.
    QTest::newRow("relative is ignored") << QByteArray("cfg")
                                         << "/home/viewer/.config/fablor.INI";
}

void CProfileFileTest::defaultPath()
{
    QFETCH(QByteArray, configHome);
    QFETCH(QString, expected);
    const CEnvGuard configGuard("XDG_CONFIG_HOME");
    const CEnvGuard homeGuard("HOME");

    ::setenv("HOME", "/home/viewer", 1);
    // A marker is needed because a null and an empty QByteArray compare equal, while a variable
    // that is missing and one set to nothing are separate cases here.
    if (configHome == "<unset>")
        ::unsetenv("XDG_CONFIG_HOME");
    else
        ::setenv("XDG_CONFIG_HOME", configHome.constData(), 1);
    QCOMPARE(QString::fromStdString(DefaultProfilePath("fablor")), expected);
}

QTEST_APPLESS_MAIN(CProfileFileTest)

#include "tst_profile_file.moc"
