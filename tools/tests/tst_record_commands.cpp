// SPDX-License-Identifier: MIT
#include "testlib/file_fixture.h"
#include "testlib/odd_paths.h"
#include "tools/record_commands.h"
#include "tools/record_fields.h"
#include "tools/tests/record_source_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sstream>

namespace {

// Runs the compile, check and print commands on real files in a temporary folder and compares exit
// status, messages and files with what is expected. init writes the complete sample source. The
// tests of a failing compile then spoil the source or the target folder and compare the folder
// before and after, while checkReportsEachProblem compiles a sound set first and changes one file
// of it. Expected bytes come from SampleRecordFile, and each function ending in _data supplies the
// rows for the test of the same name.
constexpr char kRemove[] = "<remove>";
// Like kRemove, tells checkReportsEachProblem what to do to the file; any other bytes, even none
// at all, become its content.
constexpr char kFolder[] = "<folder>";

// The number must be one of the catalogue's, since the code after the loop is declared
// unreachable.
const EpisodeEntry& EntryOf(int nRecordFileNumber)
{
    for (const EpisodeEntry& entry : EpisodeCatalogue()) {
        if (entry.nRecordFileNumber == nRecordFileNumber)
            return entry;
    }
    Q_UNREACHABLE();
}

// The file that the sample source compiles to for one record.
QByteArray SampleRecordFile(int nRecordFileNumber)
{
    std::array<std::string, kEpisodeFieldCount> fields;
    for (int i = 0; i < kEpisodeFieldCount; ++i)
        fields[std::size_t(i)] = SampleFieldBytes(EntryOf(nRecordFileNumber), i);
    return QByteArray::fromStdString(EncodeRecordFile(fields));
}

// Every file below a folder with its content, to see that nothing changed.
QMap<QString, QByteArray> Snapshot(const QString& dir)
{
    QMap<QString, QByteArray> files;
    for (const QString& name : QDir(dir).entryList(QDir::Files | QDir::Hidden))
        files.insert(name, ReadBytes(dir + '/' + name));
    return files;
}

// Skipping empty parts drops the piece after the last line end, so one message gives one element.
QStringList Lines(const std::ostringstream& stream)
{
    return QString::fromStdString(stream.str()).split('\n', Qt::SkipEmptyParts);
}

} // namespace

class CRecordCommandsTest : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void compileWritesEveryRecordFile();
    void compileWritesNothingOnFault_data();
    void compileWritesNothingOnFault();
    void compileIsAllOrNothing_data();
    void compileIsAllOrNothing();
    void checkReportsEachProblem_data();
    void checkReportsEachProblem();
    void checkWantsFolder();
    void printShowsLabelledFields();
    void printFailsOnMissingFile();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_strSource;
    QString m_strOut;
};

// Runs before each test and each data row, so no row sees the files of another. The target folder
// is named but not made: RunCompile has to create both levels, and checkWantsFolder relies on its
// absence.
void CRecordCommandsTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_strSource = m_dir->filePath("episodes.txt");
    m_strOut = m_dir->filePath("stage/zizi32dt");
    QVERIFY(WriteBytes(m_strSource, QByteArray::fromStdString(SampleRecordSource())));
}

void CRecordCommandsTest::compileWritesEveryRecordFile()
{
    std::ostringstream err;

    QCOMPARE(RunCompile(m_strSource.toStdString(), m_strOut.toStdString(), err), 0);

    QCOMPARE(err.str(), std::string());
    // Nothing but the record files: no temporary is left behind.
    QStringList expectedNames;
    for (const EpisodeEntry& entry : EpisodeCatalogue())
        expectedNames += QString("ep%1.dat").arg(entry.nRecordFileNumber);
    expectedNames.sort();
    QCOMPARE(QDir(m_strOut).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             expectedNames);
    for (const EpisodeEntry& entry : EpisodeCatalogue()) {
        const QString path = m_strOut + QString("/ep%1.dat").arg(entry.nRecordFileNumber);
        QCOMPARE(ReadBytes(path), SampleRecordFile(entry.nRecordFileNumber));
        // Other users must be able to read the files, which a temporary created for its owner
        // alone and then renamed would not allow.
        QVERIFY(QFileInfo(path).permissions().testFlag(QFileDevice::ReadOther));
    }
    std::ostringstream checkErr;
    QCOMPARE(RunCheck(m_strOut.toStdString(), checkErr), 0);
    QCOMPARE(checkErr.str(), std::string());
}

void CRecordCommandsTest::compileWritesNothingOnFault_data()
{
    QTest::addColumn<QByteArray>("source");  // null: no source file at all
    QTest::addColumn<bool>("outBelowFile");
    QTest::addColumn<QString>("error");       // after the source's or the folder's path

    const QByteArray good = QByteArray::fromStdString(SampleRecordSource());
    QByteArray wrongTitle = good;
    // The pattern has to match the fixture's four blanks after the colon; this title belongs to
    // record 222, whose block comes last.
    wrongTitle.replace("Title:    Vigil's End", "Title:    Vigils End");
    // Counts the line feeds before the wrong title and adds one, as lines are numbered from 1, so
    // the row holds when the fixture's blocks change length.
    const int nLine = int(wrongTitle.left(wrongTitle.indexOf("Vigils End")).count('\n')) + 1;

    QTest::newRow("fault in the last block") << wrongTitle << false
        << QString(":%1: title \"Vigils End\" differs from the catalogue's \"Vigil's End\"")
               .arg(nLine);
    // QByteArray() is null and not just empty, which the test reads as an order to remove the
    // source.
    QTest::newRow("missing source") << QByteArray() << false << ": cannot be read";
    // The folder's path leads through the regular file ep101.dat, so creating it fails with the
    // system's own message.
    QTest::newRow("folder cannot be made") << good << true << ": Not a directory";
}

void CRecordCommandsTest::compileWritesNothingOnFault()
{
    QFETCH(QByteArray, source);
    QFETCH(bool, outBelowFile);
    QFETCH(QString, error);

    QVERIFY(QDir().mkpath(m_strOut));
    // Old content under the first and last names shows whether a failed run touched either end of
    // the set.
    QVERIFY(WriteBytes(m_strOut + "/ep101.dat", "old"));
    QVERIFY(WriteBytes(m_strOut + "/ep222.dat", "old"));
    if (source.isNull())
        QVERIFY(QFile::remove(m_strSource));
    else
        QVERIFY(WriteBytes(m_strSource, source));
    const QString out = outBelowFile ? m_strOut + "/ep101.dat/zizi32dt" : m_strOut;
    const QMap<QString, QByteArray> before = Snapshot(m_strOut);
    std::ostringstream err;

    QCOMPARE(RunCompile(m_strSource.toStdString(), out.toStdString(), err), 1);

    QCOMPARE(Lines(err), QStringList{(outBelowFile ? out : m_strSource) + error});
    QCOMPARE(Snapshot(m_strOut), before);
}

void CRecordCommandsTest::compileIsAllOrNothing_data()
{
    QTest::addColumn<int>("nRecordFile");
    QTest::addColumn<OddPath>("kind");
    QTest::addColumn<QString>("error");

    // ep201.dat comes after the twenty files of the first season: their renames are undone.
    QTest::newRow("folder midway cannot be renamed over") << 201 << OddPath::Folder
                                                          << ": Is a directory";
    QTest::newRow("folder last") << 222 << OddPath::Folder << ": Is a directory";
    QTest::newRow("FIFO") << 110 << OddPath::Fifo << ": not a regular file";
    QTest::newRow("dangling link") << 215 << OddPath::DanglingLink
                                   << ": a link that does not lead to a regular file";
    QTest::newRow("read-only file") << 120 << OddPath::ReadOnly << ": read-only";
}

void CRecordCommandsTest::compileIsAllOrNothing()
{
    QFETCH(int, nRecordFile);
    QFETCH(OddPath, kind);
    QFETCH(QString, error);
    QVERIFY(QDir().mkpath(m_strOut));
    const QString odd = m_strOut + QString("/ep%1.dat").arg(nRecordFile);
    for (const EpisodeEntry& entry : EpisodeCatalogue()) {
        // The odd path is left free for MakeOddPath, and each other file gets content of its own,
        // so a file restored under a wrong name would show.
        if (entry.nRecordFileNumber != nRecordFile)
            QVERIFY(WriteBytes(m_strOut + QString("/ep%1.dat").arg(entry.nRecordFileNumber),
                               "old " + QByteArray::number(entry.nRecordFileNumber)));
    }
    QVERIFY(MakeOddPath(odd, kind, "old odd"));
    // Snapshot lists no folders, so this pairs each entry's name with what PathState tells of it.
    const auto states = [this] {
        QByteArrayList all;
        for (const QString& name :
             QDir(m_strOut).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            all += name.toUtf8() + ": " + PathState(m_strOut + '/' + name);
        return all;
    };
    const QByteArrayList before = states();
    std::ostringstream err;

    QCOMPARE(RunCompile(m_strSource.toStdString(), m_strOut.toStdString(), err), 1);

    QCOMPARE(Lines(err), QStringList{odd + error});
    QCOMPARE(states(), before);
}

void CRecordCommandsTest::checkReportsEachProblem_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QByteArray>("damage");  // the file's new bytes, kRemove or kFolder
    QTest::addColumn<QStringList>("problems");

    QByteArray wrongTitle = SampleRecordFile(110);
    // The title is field 1 and starts at byte 65; swapping the seven bytes of "Tessera" for six
    // and a zero keeps the file at 715 bytes.
    wrongTitle.replace(65, 7, "Tesser\0", 7);
    QByteArray undefined = SampleRecordFile(222);
    // Offset 5 * 65 + 2 = 327 is the third byte of field 5, and messages count from 1, hence "byte
    // 3" below.
    undefined[5 * 65 + 2] = '\x81';
    QByteArray undefinedAfterEnd = SampleRecordFile(222);
    // The text "Cast of 222" ends after 11 bytes, so offset 60 lies in the padding, which RunCheck
    // must ignore.
    undefinedAfterEnd[5 * 65 + 60] = '\x81';

    // A writer field of record 205 written anew.
    const auto writer = [](const QByteArray& text) {
        QByteArray bytes = SampleRecordFile(205);
        // Padding to 65 bytes keeps the later fields in place; text may be at most 65 bytes long.
        bytes.replace(3 * 65, 65, text + QByteArray(65 - text.size(), '\0'));
        return bytes;
    };
    const QString loneAt = "field 3 (Writer) byte %1 is a lone \"&\", shown as an underline; "
                           "write \"and\" or \"&&\"";

    QTest::newRow("sound files") << 105 << SampleRecordFile(105) << QStringList();
    QTest::newRow("missing file") << 105 << QByteArray(kRemove) << QStringList{"missing"};
    QTest::newRow("folder in place of a file") << 105 << QByteArray(kFolder)
                                               << QStringList{"cannot be read"};
    // The cut takes 15 bytes of the last plot line's padding: its text starts at byte 650 and ends
    // at 665, so no other problem arises.
    QTest::newRow("short file") << 203 << SampleRecordFile(203).left(700)
                                << QStringList{"700 bytes instead of 715"};
    QTest::newRow("long file") << 203 << SampleRecordFile(203) + "x"
                               << QStringList{"716 bytes instead of 715"};
    QTest::newRow("wrong title") << 110 << wrongTitle
        << QStringList{"title \"Tesser\" differs from the catalogue's \"Tessera\""};
    QTest::newRow("undefined byte") << 222 << undefined
        << QStringList{"field 5 (Cast) byte 3 is 0x81, undefined in Windows-1252"};
    QTest::newRow("undefined byte after the zero byte") << 222 << undefinedAfterEnd
                                                         << QStringList();
    // "Oona Falstrand " is 15 bytes long, which puts the ampersand at byte 16.
    QTest::newRow("lone ampersand") << 205 << writer("Oona Falstrand & Yusuf Temerle")
                                    << QStringList{loneAt.arg(16)};
    QTest::newRow("ampersand at the end") << 205 << writer("Oona Falstrand &")
                                          << QStringList{loneAt.arg(16)};
    QTest::newRow("two ampersands show one") << 205 << writer("Oona && Yusuf") << QStringList();
    // The ampersands are bytes 6 to 8; the first two make a pair, which leaves byte 8 alone.
    QTest::newRow("three ampersands") << 205 << writer("Oona &&& Yusuf")
                                      << QStringList{loneAt.arg(8)};
    QTest::newRow("empty file") << 101 << QByteArray()
        << QStringList{"0 bytes instead of 715",
                       "title \"\" differs from the catalogue's \"First Harbor\""};
}

void CRecordCommandsTest::checkReportsEachProblem()
{
    QFETCH(int, number);
    QFETCH(QByteArray, damage);
    QFETCH(QStringList, problems);

    std::ostringstream compileErr;
    // A sound set comes first, so that the problems found can be put down to the one file changed
    // below.
    QCOMPARE(RunCompile(m_strSource.toStdString(), m_strOut.toStdString(), compileErr), 0);
    const QString path = m_strOut + QString("/ep%1.dat").arg(number);
    // The file has to go in each case, since mkpath cannot make a folder where a file stands.
    QVERIFY(QFile::remove(path));
    if (damage == kFolder)
        QVERIFY(QDir().mkpath(path));
    else if (damage != kRemove)
        QVERIFY(WriteBytes(path, damage));
    std::ostringstream err;

    QCOMPARE(RunCheck(m_strOut.toStdString(), err), problems.isEmpty() ? 0 : 1);

    QStringList expected;
    for (const QString& problem : problems)
        expected += path + ": " + problem;
    QCOMPARE(Lines(err), expected);
}

void CRecordCommandsTest::checkWantsFolder()
{
    std::ostringstream err;
    // init does not create m_strOut, so the path does not exist.
    QCOMPARE(RunCheck(m_strOut.toStdString(), err), 1);
    QCOMPARE(Lines(err), QStringList{m_strOut + ": not a folder"});
}

void CRecordCommandsTest::printShowsLabelledFields()
{
    std::array<std::string, kEpisodeFieldCount> fields;
    fields[0] = "#105";
    fields[1] = "Ashes of Veyra";
    // 0x81 has no character in Windows-1252, and the lone ampersand must come out unchanged here,
    // though RunCheck reports it.
    fields[3] = "S\xf8ren \x93Vell\x94 & \x81";
    fields[7] = "Plot one";
    fields[10] = "Plot four";
    const QString file = m_dir->filePath("ep105.dat");
    QVERIFY(WriteBytes(file, QByteArray::fromStdString(EncodeRecordFile(fields))));
    std::ostringstream out;
    std::ostringstream err;

    QCOMPARE(RunPrint(file.toStdString(), out, err), 0);

    QCOMPARE(err.str(), std::string());
    // Each field gives a line even when empty, and labels are padded to eleven columns, so lines
    // without a value end in blanks.
    QCOMPARE(QString::fromStdString(out.str()),
             QString("Episode #: #105\n"
                     "Title:     Ashes of Veyra\n"
                     "AirDate:   \n"
                     "Writer:    S\u00f8ren \u201cVell\u201d & \ufffd\n"
                     "Director:  \n"
                     "Cast:      \n"
                     "StarDate:  \n"
                     "Plot:      Plot one\n"
                     "           \n"
                     "           \n"
                     "           Plot four\n"));
}

void CRecordCommandsTest::printFailsOnMissingFile()
{
    const QString file = m_dir->filePath("ep999.dat");
    std::ostringstream out;
    std::ostringstream err;

    QCOMPARE(RunPrint(file.toStdString(), out, err), 1);

    QCOMPARE(out.str(), std::string());
    QCOMPARE(Lines(err), QStringList{file + ": cannot be read"});
}

QTEST_APPLESS_MAIN(CRecordCommandsTest)
#include "tst_record_commands.moc"
