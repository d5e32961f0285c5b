// SPDX-License-Identifier: MIT
#include "guide/episode_record.h"
#include "res/message_texts.h"
#include "testlib/file_fixture.h"
#include "testlib/helper_check.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <optional>

namespace {

// Checks how an episode record is loaded, using real files, and how a failed load is reported.
// Each data row runs in a fresh temporary folder made the working directory, because
// LoadEpisodeRecord looks for its file relative to that directory. Helpers build the bytes of the
// file and the eleven texts expected from it. Obstacles at the path, among them locks held by a
// forked child, must give a failure that names the requested file. Descriptor counts taken around
// a load show that the file was closed again.
constexpr int kNumber = 105;
// The form with a slash is the one opened on disk; a failure names the same file with a backslash.
constexpr char kFilePath[] = "zizi32dt/ep105.dat";

// 65 bytes that differ from field to field and from byte to byte, so that a field read
// from a wrong offset or running into its neighbour cannot match by chance.
QByteArray FullField(int nField)
{
    QByteArray field;
    // Each field starts 7 letters after the one before, modulo 26: field 0 at A, field 1 at H,
    // field 4 at C. Field 0 ends on M, so the alphabet does not simply run on into field 1.
    for (int i = 0; i < kEpisodeFieldSize; ++i)
        field += char('A' + (nField * 7 + i) % 26);
    return field;
}

QByteArray FullRecord()
{
    // The result has 715 bytes and no zero byte, so only the field size can separate the fields.
    QByteArray bytes;
    for (int i = 0; i < kEpisodeFieldCount; ++i)
        bytes += FullField(i);
    return bytes;
}

QByteArrayList FullFields()
{
    QByteArrayList fields;
    for (int i = 0; i < kEpisodeFieldCount; ++i)
        fields += FullField(i);
    return fields;
}

// A record file made of the given fields, each zero-padded to 65 bytes.
QByteArray Record(const QByteArrayList& fields)
{
    QByteArray bytes;
    // A field may have at most 65 bytes; one of exactly 65 gets no zero byte after it.
    for (const QByteArray& field : fields)
        bytes += field + QByteArray(kEpisodeFieldSize - field.size(), '\0');
    return bytes;
}

QByteArrayList Fields(QByteArrayList fields)
{
    // Fields left out of the list become empty, which is how the loader leaves those past the end
    // of the file.
    while (fields.size() < kEpisodeFieldCount)
        fields += QByteArray();
    return fields;
}

QByteArrayList ToList(const EpisodeRecord& record)
{
    QByteArrayList list;
    // The explicit length keeps any zero byte inside a field, so one that the loader failed to cut
    // at would show in the comparison.
    for (const std::string& field : record.fields)
        list += QByteArray(field.data(), qsizetype(field.size()));
    return list;
}

[[nodiscard]] bool WriteFixture(const QByteArray& bytes)
{
    // mkpath also succeeds when the folder is already there, as it is in failsWithRequestedPath.
    HELPER_VERIFY(QDir().mkpath("zizi32dt"));
    return WriteBytes(kFilePath, bytes);
}

int OpenDescriptorCount()
{
    // On Linux this folder has one entry for each open descriptor. Listing it can itself open one,
    // so only the comparison of two counts means anything.
    return int(QDir("/proc/self/fd").entryList(QDir::Files | QDir::System).size());
}

// Holds a lock on the fixture from a child process until destroyed.
class CLockingChild
{
public:
    // Returns once the child has reported over the pipe whether it got the lock, so a load that
    // follows cannot run ahead of it. If the pipe or the fork fails, IsLocked() stays false.
    explicit CLockingChild(int nOperation)
    {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            // Opened in the child and not before the fork: an flock lock belongs to the open file
            // description, and a copy of the descriptor in the parent would keep the lock alive
            // after the child's death.
            const int fd = ::open(kFilePath, O_RDONLY);
            const char ok = fd >= 0 && ::flock(fd, nOperation) == 0 ? '1' : '0';
            [[maybe_unused]] const ssize_t n = ::write(ready[1], &ok, 1);
            ::pause();
            ::_exit(0);
        }
        ::close(ready[1]);
        // The parent has closed its own write end, so if the child dies without reporting, this
        // read meets the end of the pipe instead of waiting forever.
        char ok = '0';
        m_bLocked = ::read(ready[0], &ok, 1) == 1 && ok == '1';
        ::close(ready[0]);
    }
    ~CLockingChild()
    {
        // The check matters: kill with -1 would signal every process the user may signal. Waiting
        // for the child ensures that its descriptor is closed and the lock gone before the
        // destructor returns, which readsAgainOnceLockIsGone relies on.
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    // A copy would kill and reap the same child a second time.
    CLockingChild(const CLockingChild&) = delete;
    CLockingChild& operator=(const CLockingChild&) = delete;

    bool IsLocked() const { return m_bLocked; }

private:
    pid_t m_pid = -1;
    bool m_bLocked = false;
};

// What stands in the way of reading the record; failsWithRequestedPath sets up each case.
enum class Obstacle { MissingFolder, MissingFile, ExclusiveLock, SharedLock, Folder, Fifo, Device };

} // namespace

// Lets Obstacle be used as a test data column. The macro specializes a Qt template, so it stands
// at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Obstacle)

class CEpisodeRecordTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before and cleanup after every data row, so no fixture file is left over
    // for the next row.
    void init();
    void cleanup();

    void loadsFieldsFromFile_data();
    void loadsFieldsFromFile();
    void failsWithRequestedPath_data();
    void failsWithRequestedPath();
    void readsAgainOnceLockIsGone();
    void failureReport_data();
    void failureReport();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_strPreviousDir;
};

void CEpisodeRecordTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Has to be read before the change of directory, since cleanup returns to it.
    m_strPreviousDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir->path()));
}

void CEpisodeRecordTest::cleanup()
{
    // Leaves the temporary folder before reset() deletes it, so the process does not stay in a
    // removed directory.
    QDir::setCurrent(m_strPreviousDir);
    m_dir.reset();
}

void CEpisodeRecordTest::loadsFieldsFromFile_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArrayList>("fields");

    QByteArrayList shortFields = Fields({"#105", "Ashes of Veyra", "October 24, 1994"});
    QTest::newRow("exactly 715 bytes") << FullRecord() << FullFields();
    QTest::newRow("zero-padded texts") << Record(Fields(shortFields)) << Fields(shortFields);
    // Only a file without any byte leaves the blank in field 0.
    QTest::newRow("empty file") << QByteArray() << Fields({" "});
    QTest::newRow("one byte replaces the blank") << QByteArray("X") << Fields({"X"});
    QTest::newRow("ends inside field 0") << QByteArray("#105 ab") << Fields({"#105 ab"});
    // 100 bytes are the 65 of field 0 and the first 35 of field 1.
    QTest::newRow("100 bytes") << FullRecord().left(100)
                               << Fields({FullField(0), FullField(1).left(35)});
    QTest::newRow("ends on a field boundary") << FullRecord().left(130)
                                              << Fields({FullField(0), FullField(1)});
    QTest::newRow("longer than 715 bytes") << FullRecord() + "trailing bytes" << FullFields();

    // A full field followed by a short one: reading on to the next zero byte would join
    // them.
    QByteArrayList joined = Fields({"#105", "Title", "Date", QByteArray(65, 'w'), "next"});
    QTest::newRow("field without a zero byte") << Record(joined) << joined;

    QByteArrayList hidden = Fields({"#105", "Title"});
    // The length is given because a plain string literal would end at its leading zero byte.
    hidden[2] = QByteArray("\0hidden", 7);
    QByteArrayList hiddenRead = hidden;
    hiddenRead[2] = "";
    QTest::newRow("field starting with a zero byte") << Record(hidden) << hiddenRead;

    QByteArrayList hiddenFirst = Fields({QByteArray("\0#105", 5), "Title"});
    // Field 0 is empty here and not a blank: the file has bytes, and the first of them ends the
    // text.
    QByteArrayList hiddenFirstRead = Fields({"", "Title"});
    QTest::newRow("field 0 starting with a zero byte")
        << Record(hiddenFirst) << hiddenFirstRead;

    QByteArrayList tail = Fields({"#105", "Title", "Date", "Writer", "Director"});
    tail[5] = QByteArray("Cast\0old cast list", 18);
    // The old text behind the zero byte must not reach field 5, nor shift field 6, which still
    // starts at byte 6 * 65 = 390.
    tail[6] = "47211.3";
    QByteArrayList tailRead = tail;
    tailRead[5] = "Cast";
    QTest::newRow("bytes after a zero byte ignored") << Record(tail) << tailRead;

    // Outer blanks, line ends, ampersands and bytes above 127 must come through with no trimming
    // or conversion.
    QByteArrayList raw = Fields({" #105 ", "Fish & Chips && more", "\x01\x7f\x81\x9d\xff",
                                 "line one\r\nline two\n", "\xe9\xe8\x80\x97", "  "});
    QTest::newRow("bytes kept unchanged") << Record(raw) << raw;
}

void CEpisodeRecordTest::loadsFieldsFromFile()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArrayList, fields);
    QVERIFY(WriteFixture(file));
    // Counted after the fixture is written, so that only the load lies between the two counts.
    const int nDescriptors = OpenDescriptorCount();

    const EpisodeRecordLoad load = LoadEpisodeRecord(kNumber);

    QVERIFY(std::holds_alternative<EpisodeRecord>(load));
    QCOMPARE(ToList(std::get<EpisodeRecord>(load)), fields);
    QCOMPARE(OpenDescriptorCount(), nDescriptors);
}

void CEpisodeRecordTest::failsWithRequestedPath_data()
{
    QTest::addColumn<Obstacle>("obstacle");

    QTest::newRow("missing folder") << Obstacle::MissingFolder;
    QTest::newRow("missing file") << Obstacle::MissingFile;
    QTest::newRow("locked by another process") << Obstacle::ExclusiveLock;
    // The loader asks for an exclusive lock, so even a shared one held elsewhere makes it fail.
    QTest::newRow("shared lock held by another process") << Obstacle::SharedLock;
    QTest::newRow("folder in place of the file") << Obstacle::Folder;
    // Opening a FIFO for a blocking read would wait for a writer and hang the suite here.
    QTest::newRow("FIFO in place of the file") << Obstacle::Fifo;
    // /dev/zero would supply 715 zero bytes without an error, so reading alone would pass it off
    // as a record of empty texts.
    QTest::newRow("link to a device") << Obstacle::Device;
}

void CEpisodeRecordTest::failsWithRequestedPath()
{
    QFETCH(Obstacle, obstacle);
    if (obstacle != Obstacle::MissingFolder)
        QVERIFY(QDir().mkpath("zizi32dt"));
    // The file must exist before the child starts, because the child opens it without creating it.
    if (obstacle == Obstacle::ExclusiveLock || obstacle == Obstacle::SharedLock)
        QVERIFY(WriteFixture(FullRecord()));
    if (obstacle == Obstacle::Folder)
        QVERIFY(QDir().mkpath(kFilePath));
    if (obstacle == Obstacle::Fifo)
        QCOMPARE(::mkfifo(kFilePath, 0644), 0);
    if (obstacle == Obstacle::Device)
        QVERIFY(QFile::link("/dev/zero", kFilePath));
    // Keeps the child, and with it the lock, until the end of the test; emplace builds it in
    // place, as it cannot be copied.
    std::optional<CLockingChild> child;
    if (obstacle == Obstacle::ExclusiveLock)
        child.emplace(LOCK_EX);
    if (obstacle == Obstacle::SharedLock)
        child.emplace(LOCK_SH);
    // Without this check a child that never got its lock would look like a fault in the loader.
    if (child)
        QVERIFY(child->IsLocked());
    const int nDescriptors = OpenDescriptorCount();

    const EpisodeRecordLoad load = LoadEpisodeRecord(kNumber);

    QVERIFY(std::holds_alternative<EpisodeRecordFailure>(load));
    QCOMPARE(std::get<EpisodeRecordFailure>(load).strPath, "zizi32dt\\ep105.dat");
    QCOMPARE(OpenDescriptorCount(), nDescriptors);
    // A failed load must not create the file it was looking for.
    if (obstacle == Obstacle::MissingFile || obstacle == Obstacle::MissingFolder)
        QVERIFY(!QFile::exists(kFilePath));
}

void CEpisodeRecordTest::readsAgainOnceLockIsGone()
{
    QVERIFY(WriteFixture(FullRecord()));
    {
        // The end of this block destroys the child and frees the lock, so the second load finds
        // the same file unlocked.
        const CLockingChild child(LOCK_EX);
        QVERIFY(child.IsLocked());
        QVERIFY(std::holds_alternative<EpisodeRecordFailure>(LoadEpisodeRecord(kNumber)));
    }
    QVERIFY(std::holds_alternative<EpisodeRecord>(LoadEpisodeRecord(kNumber)));

    // The reader lets go of its own lock too.
    const CLockingChild after(LOCK_EX | LOCK_NB);
    // With LOCK_NB a lock still held makes the child report failure at once; a blocking request
    // would leave the constructor waiting on the pipe.
    QVERIFY(after.IsLocked());
}

void CEpisodeRecordTest::failureReport_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("text");

    QTest::newRow("first record") << 101 << "zizi32dt\\ep101.dat"
                                  << "File Read Error! Couldn't read file \\zizi32dt\\ep101.dat";
    QTest::newRow("last record") << 222 << "zizi32dt\\ep222.dat"
                                 << "File Read Error! Couldn't read file \\zizi32dt\\ep222.dat";
    // 0 is the record number of an EpisodeSelection before any episode is chosen.
    QTest::newRow("no selection yet") << 0 << "zizi32dt\\ep0.dat"
                                      << "File Read Error! Couldn't read file \\zizi32dt\\ep0.dat";
}

// Nothing is written to the temporary folder here, so every load fails on a missing file.
void CEpisodeRecordTest::failureReport()
{
    QFETCH(int, number);
    QFETCH(QString, path);
    QFETCH(QString, text);

    QCOMPARE(QString::fromStdString(EpisodeRecordPath(number)), path);
    const EpisodeRecordLoad load = LoadEpisodeRecord(number);
    QVERIFY(std::holds_alternative<EpisodeRecordFailure>(load));
    const EpisodeRecordFailure& failure = std::get<EpisodeRecordFailure>(load);
    QCOMPARE(QString::fromStdString(failure.strPath), path);
    // The text puts one more backslash in front of the path, which strPath itself does not have.
    QCOMPARE(QString::fromStdString(FileReadErrorText(failure)), text);
    QCOMPARE(QString(kFileReadErrorCaption), "File Read Error!");
}

QTEST_APPLESS_MAIN(CEpisodeRecordTest)
#include "tst_episode_record.moc"
