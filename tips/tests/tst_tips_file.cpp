// SPDX-License-Identifier: MIT
#include "platform/settings/profile_file.h"
#include "res/program_tables.h"
#include "testlib/env_guard.h"
#include "testlib/file_fixture.h"
#include "testlib/file_opens.h"
#include "testlib/odd_paths.h"
#include "tips/time_stamp_text.h"
#include "tips/tips_file.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Exercises CTipsFile against real files in a temporary folder, and FormatTimeStampText against
// fixed times and zones. A typical test writes a tips file and perhaps a settings file, opens the
// tips through MakeTips(), asks for further tips, closes, and then compares the texts with what
// the settings hold. The place and the stamp carry over from one CTipsFile to the next through the
// settings file, so tests that check them do so after CloseTipsFile(). init() gives each test row
// a new folder, profile and message list, so rows do not depend on each other.
constexpr char kStampMark[] = "%STAMP%";
const QByteArray kMissing = "Tips file does not exist in the prescribed directory";
const QByteArray kNoTips = "The tips file holds no tips";
// Put into the text before opening, and expected back where OpenTipsFile() must leave the caller's
// string alone, as with a negative FilePos.
const QByteArray kUnchanged = "<unchanged>";

// Bytes of a literal, embedded zero bytes included.
template <std::size_t N> QByteArray Raw(const char (&text)[N])
{
    // The length is passed explicitly because a QByteArray made from a plain char pointer ends at
    // the first zero byte. N counts the literal's closing zero, hence the minus one.
    return QByteArray(text, qsizetype(N - 1));
}

// The stamp as the file system and the C locale tell it, made without the unit's own code.
QByteArray StampOf(const QString& path)
{
    const QFileInfo info(path);
    QDateTime time = info.birthTime();
    // Not every file system records a birth time, so the last-write time stands in for it.
    if (!time.isValid())
        time = info.lastModified();
    // The C locale keeps the day and month names English whatever the user's locale is, so the
    // text can be compared byte for byte.
    return QLocale::c().toString(time, "ddd MMM dd HH:mm:ss yyyy").toLatin1();
}

// The settings of an earlier run that stopped at nFilePos of this very file.
QByteArray Place(int nFilePos)
{
    // The real stamp is unknown until the tips file has been written, so the mark holds its place
    // and readsTipsInTurn() swaps it for the result of StampOf().
    return "[Tip]\nFilePos=" + QByteArray::number(nFilePos) + "\nTimeStamp=" + kStampMark
        + "\n";
}

// Letters that differ from byte to byte, so that a piece cut at a wrong offset shows.
QByteArray Letters(int nLength)
{
    QByteArray text;
    // The pattern repeats every 23 letters, which does not divide 999: the piece at offset 999
    // starts with 'k' (999 % 23 = 10) and the one at 1998 with 'u' (1998 % 23 = 20). No letter is
    // a blank or a semicolon, so no piece is skipped by accident.
    for (int i = 0; i < nLength; ++i)
        text += char('a' + i % 23);
    return text;
}

// The time zone put back, and taken up again, when the test ends.
class CTzGuard
{
public:
    ~CTzGuard()
    {
        // Restored by hand because m_tz is destroyed only after this body has run; tzset() would
        // otherwise still read the zone set by the test.
        m_tz.Restore();
        ::tzset();
    }

private:
    CEnvGuard m_tz{"TZ"};
};

} // namespace

// Lets a test table column hold the optional kind that missingFileLeavesSettingsUntouched()
// fetches. It has to stand outside the unnamed namespace, since it specialises a Qt template.
Q_DECLARE_METATYPE(std::optional<OddPath>)

class CTipsFileTest : public QObject
{
    Q_OBJECT

private slots:
    // The tip texts for a missing file and a file without tips are the program's strings.
    void initTestCase() { AfxSetResourceTables(&ProgramTables()); }
    void init();

    void readsTipsInTurn_data();
    void readsTipsInTurn();
    void missingFileLeavesSettingsUntouched_data();
    void missingFileLeavesSettingsUntouched();
    void readableOddPathGivesItsTips_data();
    void readableOddPathGivesItsTips();
    void replacedFileStartsOver();
    void editInPlaceKeepsPlace();
    void startUpSetting_data();
    void startUpSetting();
    void savesStartUp();
    void oneCycleReadsOnceAndWritesOnce();
    void timeStampText_data();
    void timeStampText();

private:
    QString TipsPath() const { return m_pDir->filePath("tips.txt"); }
    QString IniPath() const { return m_pDir->filePath("fablor.INI"); }
    std::unique_ptr<CTipsFile> MakeTips();

    // Declared before the profile, and so destroyed after it: the folder outlasts the object that
    // works on a file inside it.
    std::unique_ptr<QTemporaryDir> m_pDir;
    std::unique_ptr<CProfileFile> m_pProfile;
    // Message numbers reported through the callback that MakeTips() hands over, in order of
    // arrival.
    std::vector<UINT> m_messages;
};

// Qt Test calls this before each test function and again before each data row. The folder must
// come first, because IniPath() is built from it. No tips or settings file exists yet, so a test
// that writes neither sees a first run.
void CTipsFileTest::init()
{
    m_pDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_pDir->isValid());
    m_pProfile = std::make_unique<CProfileFile>(IniPath().toStdString());
    m_messages.clear();
}

// The callback captures this test object, so the result must not outlive it. Each call gives a new
// CTipsFile on the same profile and path, which is how a test plays a later run of the program.
std::unique_ptr<CTipsFile> CTipsFileTest::MakeTips()
{
    return std::make_unique<CTipsFile>(
        *m_pProfile, [this](UINT nID) { m_messages.push_back(nID); }, TipsPath().toStdString());
}

void CTipsFileTest::readsTipsInTurn_data()
{
    QTest::addColumn<QByteArray>("tips");
    QTest::addColumn<QByteArray>("settings");        // "" for none; %STAMP% for the file's
    QTest::addColumn<QByteArrayList>("expected");    // after opening, then each next tip
    QTest::addColumn<int>("messages");               // "Trouble reading the tips file"
    QTest::addColumn<int>("filePos");                // stored when closed

    // Alpha's line ends at offset 6 and Bravo's at 12, the end of the file. The stored place is
    // the offset just after the last tip shown, so going round to Alpha again stores 6.
    const QByteArray two = "Alpha\nBravo\n";
    QTest::newRow("first run") << two << QByteArray()
                               << QByteArrayList{"Alpha\n", "Bravo\n", "Alpha\n"} << 0 << 6;
    QTest::newRow("comment, empty and indented lines before the first tip")
        << QByteArray("; comment\n\n\n  indented\n\ttabbed\r\n\r\nFirst tip\nSecond\n")
        << QByteArray() << QByteArrayList{"First tip\n", "Second\n", "First tip\n"} << 0
        << 44;
    QTest::newRow("FilePos at the end")
        << two << Place(12) << QByteArrayList{"Alpha\n", "Bravo\n"} << 0 << 12;
    QTest::newRow("FilePos beyond the end")
        << two << Place(500) << QByteArrayList{"Alpha\n"} << 0 << 6;
    // A negative place is reported once and leaves the text alone, yet the next read starts from
    // the top: Alpha is shown and 6 is stored.
    QTest::newRow("negative FilePos")
        << two << Place(-5) << QByteArrayList{kUnchanged, "Alpha\n"} << 1 << 6;
    // With a matching stamp, place 6 would give Bravo; Alpha shows that the place was dropped.
    QTest::newRow("stamp of another file starts over")
        << two << QByteArray("[Tip]\nFilePos=6\nTimeStamp=Mon Jan 01 00:00:00 1990\n")
        << QByteArrayList{"Alpha\n"} << 0 << 6;
    QTest::newRow("stored offset inside a line")
        << two << Place(2) << QByteArrayList{"pha\n", "Bravo\n"} << 0 << 12;
    // Offset 5 is the blank after "Alpha", so the rest of that line looks like an indented line
    // and is skipped. Bravo follows and ends at 10 + 6 = 16.
    QTest::newRow("stored offset on a blank inside a line")
        << QByteArray("Alpha tip\nBravo\n") << Place(5) << QByteArrayList{"Bravo\n"} << 0
        << 16;
    QTest::newRow("last line without LF")
        << QByteArray("Alpha\nBravo") << QByteArray()
        << QByteArrayList{"Alpha\n", "Bravo", "Alpha\n"} << 0 << 6;
    QTest::newRow("place after a last line without LF")
        << QByteArray("Alpha\nBravo") << QByteArray() << QByteArrayList{"Alpha\n", "Bravo"}
        << 0 << 11;

    const QByteArray line = Letters(2500);
    // A read yields at most 999 characters, so the line comes as 999, 999 and 502 plus its LF,
    // each piece shown as a tip of its own. The place ends at 2500 + 1 + 5 = 2506.
    QTest::newRow("line of 2,500 characters")
        << line + "\nNext\n" << QByteArray()
        << QByteArrayList{line.left(999), line.mid(999, 999), line.mid(1998) + "\n", "Next\n"}
        << 0 << 2506;
    QByteArray blankPiece = line;
    // The skipping rule looks at the start of each piece, not of each line: the second piece now
    // begins with a blank, so all 999 characters of it are passed over.
    blankPiece[999] = ' ';
    QTest::newRow("piece of a long line starting with a blank")
        << blankPiece + "\nNext\n" << QByteArray()
        << QByteArrayList{line.left(999), line.mid(1998) + "\n", "Next\n"} << 0 << 2506;
    // The first read stops just before the LF. The next one finds only that LF, which counts as an
    // empty line, and goes on to "Next".
    QTest::newRow("line of exactly 999 characters: its LF alone is skipped")
        << line.left(999) + "\nNext\n" << QByteArray()
        << QByteArrayList{line.left(999), "Next\n"} << 0 << 1005;
    // CR LF becomes one LF in the text, so 998 letters and the line end just fit in 999
    // characters, while the place still counts both bytes: 998 + 2 + 5 = 1005.
    QTest::newRow("CR LF line of 998 characters is one piece")
        << line.left(998) + "\r\nNext\n" << QByteArray()
        << QByteArrayList{line.left(998) + "\n", "Next\n"} << 0 << 1005;

    // The literal is split after \x1A because a hex escape takes in every hex digit that follows,
    // and the C of "Charlie" is one.
    QTest::newRow("Ctrl-Z between lines ends the text")
        << Raw("Alpha\nBravo\n\x1A" "Charlie\n") << QByteArray()
        << QByteArrayList{"Alpha\n", "Bravo\n", "Alpha\n"} << 0 << 6;
    QTest::newRow("Ctrl-Z inside a line")
        << Raw("Alpha\nBra\x1Avo\n") << QByteArray()
        << QByteArrayList{"Alpha\n", "Bra", "Alpha\n"} << 0 << 6;
    QTest::newRow("CR LF offsets count both bytes")
        << QByteArray("Alpha\r\nBravo\r\n") << QByteArray()
        << QByteArrayList{"Alpha\n", "Bravo\n"} << 0 << 14;
    QTest::newRow("stored offset after a CR LF line")
        << QByteArray("Alpha\r\nBravo\r\n") << Place(7) << QByteArrayList{"Bravo\n"} << 0
        << 14;
    QTest::newRow("lone CR is a character")
        << QByteArray("Al\rpha\r\n\rBravo\n") << QByteArray()
        << QByteArrayList{"Al\rpha\n", "\rBravo\n"} << 0 << 15;
    QTest::newRow("CR at the end of the file")
        << QByteArray("Alpha\r") << QByteArray() << QByteArrayList{"Alpha\r", "Alpha\r"} << 0
        << 6;
    // The first read fills 65,536 bytes and ends on the CR, so its LF lies in the next read.
    QTest::newRow("CR LF across a read boundary")
        << QByteArray(65531, ';') + "\nTip\r\nNext\n" << QByteArray()
        << QByteArrayList{"Tip\n", "Next\n"} << 0 << 65542;

    // Only a semicolon, a space, a tab or an empty line makes a line skipped in these rows; a
    // control byte or a form feed at the start still makes a tip.
    QTest::newRow("binary bytes")
        << Raw("\x01\xff\x80 tip\n\f feed\n") << QByteArray()
        << QByteArrayList{Raw("\x01\xff\x80 tip\n"), "\f feed\n"} << 0 << 15;
    // The text stops at the zero byte, but the whole line is consumed: 6 bytes, then 5 for "Next",
    // gives 11.
    QTest::newRow("zero byte cuts the tip")
        << Raw("Ab\0cd\nNext\n") << QByteArray() << QByteArrayList{"Ab", "Next\n"} << 0 << 11;
    QTest::newRow("zero byte first is an empty tip")
        << Raw("\0lead\nNext\n") << QByteArray() << QByteArrayList{"", "Next\n"} << 0 << 11;

    // Without a tip the search ends after one pass, and the place goes back to the start.
    QTest::newRow("no tip at all")
        << QByteArray("; only\n\n  indented\n\tand tabbed\n;\n") << QByteArray()
        << QByteArrayList{kNoTips, kNoTips} << 0 << 0;
    // Offset 1 is the blank after the semicolon, so the search meets only skipped lines both there
    // and after going back to the start. It has to end, and it stores 0.
    QTest::newRow("no tip, search from inside the file")
        << QByteArray("; only\n\n  indented\n") << Place(1) << QByteArrayList{kNoTips} << 0
        << 0;
    QTest::newRow("no tip, negative FilePos")
        << QByteArray("; only\n") << Place(-1) << QByteArrayList{kUnchanged, kNoTips} << 1
        << 0;
    QTest::newRow("empty file") << QByteArray() << QByteArray() << QByteArrayList{kNoTips}
                                << 0 << 0;
    QTest::newRow("Ctrl-Z at the start")
        << Raw("\x1A" "Alpha\n") << QByteArray() << QByteArrayList{kNoTips} << 0 << 0;
}

void CTipsFileTest::readsTipsInTurn()
{
    QFETCH(QByteArray, tips);
    QFETCH(QByteArray, settings);
    QFETCH(QByteArrayList, expected);
    QFETCH(int, messages);
    QFETCH(int, filePos);
    QVERIFY(WriteBytes(TipsPath(), tips));
    // Taken after the file is written, since the stamp belongs to the file as it now stands.
    const QByteArray stamp = StampOf(TipsPath());
    if (!settings.isEmpty())
        QVERIFY(WriteBytes(IniPath(), settings.replace(kStampMark, stamp)));

    const auto pTips = MakeTips();
    std::string text = kUnchanged.toStdString();
    pTips->OpenTipsFile(text);
    // A file that is empty or holds no tips still counts as present; only the shown text tells the
    // difference.
    QVERIFY(pTips->HasTipsFile());
    QByteArrayList shown{Bytes(text)};
    // The number of expected texts sets the number of reads, so the stored place is the one right
    // after the last text listed in the row.
    while (shown.size() < expected.size())
    {
        pTips->ReadNextTip(text);
        shown += Bytes(text);
    }
    pTips->CloseTipsFile();

    QCOMPARE(shown, expected);
    QCOMPARE(m_messages, std::vector<UINT>(std::size_t(messages), 112));
    // The default of -1000 matches no row, so a key that was not written fails the comparison
    // instead of passing as 0.
    QCOMPARE(m_pProfile->GetProfileInt("Tip", "FilePos", -1000), filePos);
    QCOMPARE(Bytes(m_pProfile->GetProfileString("Tip", "TimeStamp", "")), stamp);
}

void CTipsFileTest::missingFileLeavesSettingsUntouched_data()
{
    // None for no such file at all.
    QTest::addColumn<std::optional<OddPath>>("kind");
    QTest::newRow("no such file") << std::optional<OddPath>();
    QTest::newRow("a folder of that name") << std::optional(OddPath::Folder);
    QTest::newRow("a FIFO, never waited on") << std::optional(OddPath::Fifo);
    QTest::newRow("a dangling link") << std::optional(OddPath::DanglingLink);
    QTest::newRow("a link to a device") << std::optional(OddPath::DeviceLink);
}

void CTipsFileTest::missingFileLeavesSettingsUntouched()
{
    QFETCH(std::optional<OddPath>, kind);
    if (kind)
        QVERIFY(MakeOddPath(TipsPath(), *kind, "A tip\n"));
    const QByteArray state = PathState(TipsPath());
    // The comment line, the CR LF ends and the blanks around one equals sign are there so that
    // even a rewrite with the same values would show in the byte comparison below.
    const QByteArray settings = "; mine\r\n[Tip]\r\nFilePos = 77\r\nTimeStamp=Tue Mar 05 "
                                "14:07:09 1996\r\nStartUp=0\r\n";
    QVERIFY(WriteBytes(IniPath(), settings));

    const auto pTips = MakeTips();
    std::string text = "before";
    // Opening a FIFO for reading normally blocks until a writer comes, so the call runs under a
    // time limit.
    QVERIFY(ReturnsWithinASecond([&] { pTips->OpenTipsFile(text); }, TipsPath()));
    QCOMPARE(Bytes(text), kMissing);
    QVERIFY(!pTips->HasTipsFile());
    // Asking again without an open file must repeat the message, and closing must then store no
    // place or stamp.
    pTips->ReadNextTip(text);
    QCOMPARE(Bytes(text), kMissing);
    pTips->CloseTipsFile();

    QVERIFY(m_messages.empty());
    QCOMPARE(ReadBytes(IniPath()), settings);
    QCOMPARE(PathState(TipsPath()), state);
}

void CTipsFileTest::readableOddPathGivesItsTips_data()
{
    QTest::addColumn<OddPath>("kind");
    QTest::newRow("a link to a file") << OddPath::LinkToFile;
    QTest::newRow("a read-only file") << OddPath::ReadOnly;
}

void CTipsFileTest::readableOddPathGivesItsTips()
{
    QFETCH(OddPath, kind);
    QVERIFY(MakeOddPath(TipsPath(), kind, "; note\nFirst\nSecond\n"));
    const QByteArray state = PathState(TipsPath());

    const auto pTips = MakeTips();
    std::string text;
    QVERIFY(ReturnsWithinASecond([&] { pTips->OpenTipsFile(text); }, TipsPath()));
    QCOMPARE(Bytes(text), QByteArray("First\n"));
    pTips->ReadNextTip(text);
    QCOMPARE(Bytes(text), QByteArray("Second\n"));
    pTips->CloseTipsFile();

    // "; note" takes 7 bytes, "First" 6 and "Second" 7, line ends included: 20.
    QCOMPARE(m_pProfile->GetProfileInt("Tip", "FilePos", 0), 20);
    QCOMPARE(PathState(TipsPath()), state);
}

void CTipsFileTest::replacedFileStartsOver()
{
    QVERIFY(WriteBytes(TipsPath(), "Old one\nOld two\nOld three\n"));
    auto pTips = MakeTips();
    std::string text;
    pTips->OpenTipsFile(text);
    pTips->ReadNextTip(text);
    pTips->CloseTipsFile();
    QCOMPARE(m_pProfile->GetProfileInt("Tip", "FilePos", 0), 16);

    // A new file renamed over the old one brings its own birth time.
    const QString fresh = m_pDir->filePath("tips.new");
    QVERIFY(WriteBytes(fresh, "New one\nNew two\n"));
    // The POSIX call replaces an existing target in one step, whereas QFile::rename() refuses to.
    QVERIFY(::rename(fresh.toLocal8Bit().constData(), TipsPath().toLocal8Bit().constData())
            == 0);
    const QByteArray newStamp = StampOf(TipsPath());
    // Birth times within the same second give the same text: make the stored one differ.
    if (Bytes(m_pProfile->GetProfileString("Tip", "TimeStamp", "")) == newStamp)
        QVERIFY(m_pProfile->WriteProfileString("Tip", "TimeStamp", "Mon Jan 01 00:00:00 1990"));

    pTips = MakeTips();
    pTips->OpenTipsFile(text);
    QCOMPARE(Bytes(text), QByteArray("New one\n"));
    pTips->CloseTipsFile();
    QCOMPARE(Bytes(m_pProfile->GetProfileString("Tip", "TimeStamp", "")), newStamp);
    QCOMPARE(m_pProfile->GetProfileInt("Tip", "FilePos", 0), 8);
}

void CTipsFileTest::editInPlaceKeepsPlace()
{
    QVERIFY(WriteBytes(TipsPath(), "Alpha\nBravo\nCharlie\n"));
    // Without a birth time the stamp falls back to the last-write time, which the rewrite below
    // changes, so the place could not be kept.
    if (!QFileInfo(TipsPath()).birthTime().isValid())
        QSKIP("this file system keeps no birth time");
    auto pTips = MakeTips();
    std::string text;
    pTips->OpenTipsFile(text);
    pTips->CloseTipsFile();

    // Rewritten in place with a last-write time years away: only the birth time counts.
    QVERIFY(WriteBytes(TipsPath(), "Alpha\nBRAVO\nCharlie\n"));
    // The first entry leaves the access time as it is; the second sets the last write to March
    // 1996.
    const timespec times[2] = {{0, UTIME_OMIT}, {826034829, 0}};
    QVERIFY(::utimensat(AT_FDCWD, TipsPath().toLocal8Bit().constData(), times, 0) == 0);

    pTips = MakeTips();
    pTips->OpenTipsFile(text);
    QCOMPARE(Bytes(text), QByteArray("BRAVO\n"));
    pTips->CloseTipsFile();
    QCOMPARE(m_pProfile->GetProfileInt("Tip", "FilePos", 0), 12);
}

void CTipsFileTest::startUpSetting_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<bool>("show");

    // The key is stored the other way round from the answer: 0 or no value means show the tips at
    // start-up, and any other number means do not.
    QTest::newRow("no settings file") << QByteArray() << true;
    QTest::newRow("no key") << QByteArray("[Tip]\nFilePos=3\n") << true;
    QTest::newRow("0") << QByteArray("[Tip]\nStartUp=0\n") << true;
    QTest::newRow("1") << QByteArray("[Tip]\nStartUp=1\n") << false;
    QTest::newRow("any other number") << QByteArray("[Tip]\nStartUp=2\n") << false;
    QTest::newRow("negative") << QByteArray("[Tip]\nStartUp=-1\n") << false;
    QTest::newRow("blanks and case") << QByteArray("[TIP]\n startup = 1 \n") << false;
    QTest::newRow("not a number reads 0") << QByteArray("[Tip]\nStartUp=no\n") << true;
    QTest::newRow("other section only") << QByteArray("[Tips]\nStartUp=1\n") << true;
}

void CTipsFileTest::startUpSetting()
{
    QFETCH(QByteArray, settings);
    QFETCH(bool, show);
    if (!settings.isEmpty())
        QVERIFY(WriteBytes(IniPath(), settings));

    QCOMPARE(MakeTips()->LoadShowAtStartup(), show);
}

void CTipsFileTest::savesStartUp()
{
    QVERIFY(WriteBytes(IniPath(), "[Tip]\nFilePos=3\nTimeStamp=x\n"));
    const auto pTips = MakeTips();

    // Written with the rest when the tips file closes, and at once after that.
    pTips->SaveShowAtStartup(false);
    QVERIFY(!pTips->LoadShowAtStartup());
    pTips->CloseTipsFile();
    QCOMPARE(ReadBytes(IniPath()), QByteArray("[Tip]\nFilePos=3\nTimeStamp=x\nStartUp=1\n"));
    pTips->SaveShowAtStartup(true);
    QCOMPARE(ReadBytes(IniPath()), QByteArray("[Tip]\nFilePos=3\nTimeStamp=x\nStartUp=0\n"));
    QVERIFY(pTips->LoadShowAtStartup());
}

void CTipsFileTest::oneCycleReadsOnceAndWritesOnce()
{
    // All three keys change: a stale stamp, a place that moves, the start-up choice. The
    // folder's events count every opening of the settings file and every file put in place.
    QVERIFY(WriteBytes(TipsPath(), "One\nTwo\n"));
    QVERIFY(WriteBytes(IniPath(), "[Tip]\nStartUp=0\nFilePos=4\nTimeStamp=Mon Jan 01 00:00:00 1990\n"));
    // Made after both files are written, so that the setup is not counted.
    CFileOpens opens(m_pDir->path(), "fablor.INI");
    QVERIFY(opens.IsWatching());

    {
        const auto pTips = MakeTips();
        QVERIFY(pTips->LoadShowAtStartup());
        std::string text;
        pTips->OpenTipsFile(text);
        pTips->ReadNextTip(text);
        pTips->SaveShowAtStartup(false);
        pTips->CloseTipsFile();
    }

    // One read for the three keys, and the one write, which reads the file as it copies it.
    QCOMPARE(opens.Opened(), 2);
    QCOMPARE(opens.PutInPlace(), 1);
    // Place 4 was stored under a stale stamp, so reading starts over: "One" ends at 4 and "Two" at
    // 8. The keys keep the order they had in the file.
    QCOMPARE(ReadBytes(IniPath()), "[Tip]\nStartUp=1\nFilePos=8\nTimeStamp=" + StampOf(TipsPath())
                                       + "\n");
}

void CTipsFileTest::timeStampText_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("UTC") << QByteArray("UTC0") << qint64(826034829)
                         << QByteArray("Tue Mar 05 14:07:09 1996");
    QTest::newRow("zeros before day and hour") << QByteArray("UTC0") << qint64(1000000000)
                                               << QByteArray("Sun Sep 09 01:46:40 2001");
    // POSIX zone strings count hours west of UTC as positive, so JST-9 lies nine hours ahead:
    // 01:46:40 becomes 10:46:40.
    QTest::newRow("local time east of UTC") << QByteArray("JST-9") << qint64(1000000000)
                                            << QByteArray("Sun Sep 09 10:46:40 2001");
    // The instant is 16:30 UTC. July falls between the second Sunday in March and the first Sunday
    // in November, so the offset is four hours, giving 12:30; standard time would give 11:30.
    QTest::newRow("daylight saving") << QByteArray("EST5EDT,M3.2.0,M11.1.0")
                                     << qint64(1720110600)
                                     << QByteArray("Thu Jul 04 12:30:00 2024");
    QTest::newRow("epoch") << QByteArray("UTC0") << qint64(0)
                           << QByteArray("Thu Jan 01 00:00:00 1970");
}

void CTipsFileTest::timeStampText()
{
    QFETCH(QByteArray, zone);
    QFETCH(qint64, seconds);
    QFETCH(QByteArray, expected);
    // Made before setenv(), so that the zone it puts back is the one in force before this row.
    const CTzGuard guard;

    ::setenv("TZ", zone.constData(), 1);
    QCOMPARE(Bytes(FormatTimeStampText(seconds)), expected);
}

// Supplies a main() that creates no application object, so the tests must do without an event
// loop.
QTEST_APPLESS_MAIN(CTipsFileTest)

#include "tst_tips_file.moc"
