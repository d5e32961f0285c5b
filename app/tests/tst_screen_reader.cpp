// SPDX-License-Identifier: MIT
// What a screen reader says of the guide: Orca, which scripts/with-screen-reader.sh starts
// beside this suite on a display and buses of its own, speaking through speech-dispatcher
// into a transcript that is read here. The guide runs as its user starts it, keys reach it
// through the window system, and Orca hears them as it does a user's.
#include "guide/episode_record.h"
#include "platform/kernel/display_text.h"
#include "testlib/x11_command.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QString s_stage = QStringLiteral(FABLOR_STAGE_DIR);

// Bound for what a loaded machine may take to start the guide or to speak; far beyond an
// idle one's.
constexpr int kSpeechBound = 60000;

// What the screen reader has spoken, as one text: its lines (speech-dispatcher hands the
// voice each sentence or clause apart) joined, blanks run together.
class Transcript
{
public:
    explicit Transcript(QString path) : m_path(std::move(path)) {}

    // From here on.
    void Mark() { m_nOffset = QFileInfo(m_path).size(); }

    QString SinceMark() const
    {
        QFile file(m_path);
        if (!file.open(QIODevice::ReadOnly) || !file.seek(m_nOffset))
            return {};
        return QString::fromUtf8(file.readAll()).simplified();
    }

    // Whether these were said since the mark, in this order.
    bool Said(const QStringList& phrases) const
    {
        const QString said = SinceMark();
        qsizetype from = 0;
        for (const QString& phrase : phrases) {
            from = said.indexOf(phrase.simplified(), from);
            if (from < 0)
                return false;
            from += phrase.size();
        }
        return true;
    }

private:
    QString m_path;
    qint64 m_nOffset = 0;
};

// Keys as the user presses them, one after another, on the screen reader's display.
void Press(const QString& keys)
{
    QProcess::execute("xdotool", QStringList{"key", "--delay", "100"} + keys.split(' '));
}

// The tips of the shipped tips file, in order.
QStringList Tips()
{
    QFile file(s_stage + "/tips.txt");
    QStringList tips;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return tips;
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
        if (!line.isEmpty() && !line.startsWith(';') && !line.startsWith(' ')
            && !line.startsWith('\t'))
            tips << line;
    }
    return tips;
}

} // namespace

#define WAIT_UNTIL_SAID(transcript, ...)                                                    \
    QTRY_VERIFY2_WITH_TIMEOUT((transcript).Said({__VA_ARGS__}),                             \
                              qPrintable("said: " + (transcript).SinceMark()), kSpeechBound)

class TestScreenReader : public QObject
{
    Q_OBJECT

    // Starts the guide for a user new to it, without its splash and tip, and waits for its
    // main window; on a document of this name, or on none.
    void StartGuide(const QString& document = {})
    {
        m_config = std::make_unique<QTemporaryDir>();
        QStringList arguments{"-Embedding"};
        if (!document.isEmpty()) {
            QFile file(m_config->filePath(document));
            QVERIFY(file.open(QIODevice::WriteOnly));
            arguments << file.fileName();
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", m_config->path());
        m_guide = std::make_unique<QProcess>();
        m_guide->setProcessEnvironment(env);
        m_guide->setWorkingDirectory(s_stage);
        m_transcript->Mark();
        m_guide->start(FABLOR_BINARY, arguments);
        QVERIFY2(m_guide->waitForStarted(kSpeechBound), qPrintable(m_guide->errorString()));
        const QString title = (document.isEmpty() ? "Tarnwick" : document) + " - Morvane";
        QVERIFY2(!WaitForWindowTitled(title, env).isEmpty(), qPrintable(title));
    }

private slots:
    void initTestCase()
    {
        const QString path = qEnvironmentVariable("FABLOR_SPEECH_TRANSCRIPT");
        if (path.isEmpty())
            QSKIP("runs beside a screen reader: bash scripts/with-screen-reader.sh COMMAND");
        m_transcript = std::make_unique<Transcript>(path);
        QVERIFY(QFileInfo(s_stage + "/zizi32dt/ep101.dat").isFile());
    }

    void cleanup()
    {
        if (m_guide) {
            m_guide->terminate();
            if (!m_guide->waitForFinished(kSpeechBound))
                m_guide->kill();
            m_guide.reset();
        }
    }

    // The main window names its page, which holds the keyboard, and where-am-I and the
    // status-bar command answer with the page and with the panes' texts.
    void mainWindowNamesItsPageAndPanes()
    {
        StartGuide();
        WAIT_UNTIL_SAID(*m_transcript, "Tarnwick - Morvane frame", "Tarnwick panel");
        m_transcript->Mark();
        Press("KP_Enter");
        WAIT_UNTIL_SAID(*m_transcript, "Tarnwick panel");
        // The status bar is Orca's key pressed twice in a row; a loaded machine may let
        // the two presses fall apart, so the command is given a few tries.
        static const QRegularExpression panes(
            R"(Win32 Fablor\.( (CAP|NUM|SCR)\.)* \d\d/\d\d/\d\d\. \d\d:\d\d:\d\d)");
        for (int attempt = 0; attempt < 5; ++attempt) {
            m_transcript->Mark();
            Press("Insert+KP_Enter Insert+KP_Enter");
            if (QTest::qWaitFor([&] { return m_transcript->SinceMark().contains(panes); },
                                kSpeechBound / 5))
                break;
        }
        QVERIFY2(m_transcript->SinceMark().contains(panes),
                 qPrintable("said: " + m_transcript->SinceMark()));
    }

    // The episode window is read whole as it opens, each field after its caption, and
    // Orca's review keys read it line by line the same way.
    void episodeWindowReadsEveryFieldWithItsCaption()
    {
        const QString previous = QDir::currentPath();
        QDir::setCurrent(s_stage);
        const EpisodeRecordLoad load = LoadEpisodeRecord(101);
        QDir::setCurrent(previous);
        QVERIFY(std::holds_alternative<EpisodeRecord>(load));
        const auto& fields = std::get<EpisodeRecord>(load).fields;
        const auto field = [&](int n) { return AnsiToQString(fields[n]); };
        const QString plot = QStringList{field(7), field(8), field(9), field(10)}.join(' ');

        StartGuide("Record");
        m_transcript->Mark();
        Press("ctrl+r");
        WAIT_UNTIL_SAID(*m_transcript, "Morvane Fablor v2.0 dialog", "Episode Information",
                        "Episode #: " + field(0), "Title: " + field(1),
                        "AirDate: " + field(2), "Technical Information",
                        "Writer: " + field(3), "Director: " + field(4),
                        "Cast: " + field(5), "Plot Information", "StarDate: " + field(6),
                        "Plot: " + plot, "OK push button");
        // Up from OK, a line a key.
        m_transcript->Mark();
        for (int line = 0; line < 12 && !m_transcript->Said({"Title: " + field(1)}); ++line) {
            const QString before = m_transcript->SinceMark();
            Press("KP_7");
            QTRY_VERIFY_WITH_TIMEOUT(m_transcript->SinceMark() != before, kSpeechBound);
        }
        QVERIFY2(m_transcript->Said({"Title: " + field(1)}),
                 qPrintable("said: " + m_transcript->SinceMark()));
    }

    // "&Next Tip" keeps the keyboard, and the tip it shows is spoken; the check box,
    // which Tab never reaches, tells its state when its key changes it.
    void newTipIsSpokenAndTheCheckBoxTellsItsState()
    {
        const QStringList tips = Tips();
        QVERIFY(tips.size() >= 2);
        StartGuide("Tips");
        m_transcript->Mark();
        Press("F8");
        WAIT_UNTIL_SAID(*m_transcript, "Tip of the Day dialog", tips[0], "Next Tip push button");
        m_transcript->Mark();
        Press("alt+n");
        WAIT_UNTIL_SAID(*m_transcript, tips[1]);
        m_transcript->Mark();
        Press("alt+s");
        WAIT_UNTIL_SAID(*m_transcript, "Show Tips on StartUp check box", "not checked");
    }

private:
    std::unique_ptr<Transcript> m_transcript;
    std::unique_ptr<QTemporaryDir> m_config;
    std::unique_ptr<QProcess> m_guide;
};

QTEST_GUILESS_MAIN(TestScreenReader)
#include "tst_screen_reader.moc"
