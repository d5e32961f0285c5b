// SPDX-License-Identifier: MIT
#include "tools/record_fields.h"
#include "tools/record_source.h"
#include "tools/tests/record_source_fixture.h"

#include <QTest>

namespace {

// The source with each (from, to) pair of lines replaced; an empty "to" drops the line.
// A fixture that names a line the source lacks stops the suite rather than pass unseen.
QByteArray Edited(QByteArrayList edits)
{
    QByteArray source = QByteArray::fromStdString(SampleRecordSource());
    for (qsizetype i = 0; i + 1 < edits.size(); i += 2) {
        // With its line feed the text must reach the end of a line to match, and a dropped line
        // leaves no blank one behind.
        const QByteArray from = edits[i] + '\n';
        const qsizetype at = source.indexOf(from);
        if (at < 0)
            qFatal("no line \"%s\" to edit", edits[i].constData());
        const QByteArray to = edits[i + 1].isEmpty() ? QByteArray() : edits[i + 1] + '\n';
        source.replace(at, from.size(), to);
    }
    return source;
}

// Gives the number, from 1, of the line where the first match starts. The text may span several
// lines, which tells apart places that share their first line. In "a\nb\n", "b" is found with at =
// 1; left(2) holds one line feed, so the result is 2. The source's own first line cannot be found,
// as a line feed must come before the match.
int LineOf(const QByteArray& source, const QByteArray& line)
{
    const qsizetype at = source.indexOf('\n' + line + '\n');
    if (at < 0)
        qFatal("no line \"%s\" in the source", line.constData());
    return int(source.left(at + 1).count('\n')) + 1;
}

QByteArray Line(int nRecordFileNumber, int nField)
{
    for (const EpisodeEntry& entry : EpisodeCatalogue()) {
        if (entry.nRecordFileNumber == nRecordFileNumber)
            return QByteArray::fromStdString(SampleFieldLine(entry, nField));
    }
    return {};
}

// Joining line number and message lets one comparison check both, and the order of the faults too.
QStringList ErrorTexts(const RecordSource& source)
{
    QStringList texts;
    for (const SourceError& error : source.errors)
        texts += QString::number(error.nLine) + ": " + QString::fromStdString(error.strMessage);
    return texts;
}

} // namespace

// Tests the parser on the complete sample source and on copies with a few lines changed, so that
// each expected list must name exactly the faults put in. LineOf takes line numbers from the
// edited text, which keeps them right when the fixture grows.
class CRecordSourceTest : public QObject
{
    Q_OBJECT

private slots:
    void parsesCompleteSource_data();
    void parsesCompleteSource();
    void reportsFaults_data();
    void reportsFaults();
    void emptySourceMissesEveryEpisode();
    void encodesZeroPaddedFields();
};

void CRecordSourceTest::parsesCompleteSource_data()
{
    QTest::addColumn<QByteArray>("source");

    const QByteArray plain = QByteArray::fromStdString(SampleRecordSource());
    QTest::newRow("plain") << plain;
    // The copy is needed because replace changes its object in place. Each line then ends in a
    // carriage return, which the parser trims off.
    QTest::newRow("CRLF line ends") << QByteArray(plain).replace("\n", "\r\n");
    QTest::newRow("byte order mark") << "\xef\xbb\xbf" + plain;
    // Each line feed becomes a blank line, an indented comment and a tab before the next line. The
    // header inside the comment must not open a block, and the lone tab at the end is a last line
    // without a line feed.
    QTest::newRow("indented, with comments and blank lines")
        << QByteArray(plain).replace("\n", "\n  \t\n    # note: [ep999]\n\t");
}

void CRecordSourceTest::parsesCompleteSource()
{
    QFETCH(QByteArray, source);

    const RecordSource parsed = ParseRecordSource(source.toStdString());

    QCOMPARE(ErrorTexts(parsed), QStringList());
    QCOMPARE(parsed.records.size(), EpisodeCatalogue().size());
    for (std::size_t i = 0; i < parsed.records.size(); ++i) {
        const EpisodeEntry& entry = EpisodeCatalogue()[i];
        const SourceRecord& record = parsed.records[i];
        QCOMPARE(record.nRecordFileNumber, entry.nRecordFileNumber);
        for (int f = 0; f < kEpisodeFieldCount; ++f)
            QCOMPARE(record.fields[std::size_t(f)], SampleFieldBytes(entry, f));
    }
}

void CRecordSourceTest::reportsFaults_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QStringList>("errors");

    const QByteArray title = Line(105, 1);
    const QByteArray writer = Line(105, 3);
    const QByteArray director = Line(105, 4);
    const QByteArray lastPlot = Line(105, 10);
    const auto at = [](const QByteArray& source, const QByteArray& line, const QString& text) {
        return QString::number(LineOf(source, line)) + ": " + text;
    };
    const QString missing105 = "0: ep105 (\"Ashes of Veyra\") is missing";
    QByteArray s;

    s = Edited({title, "Title:    Ashes of Vera"});
    QTest::newRow("title differs from the catalogue") << s << QStringList{
        at(s, "Title:    Ashes of Vera",
           "title \"Ashes of Vera\" differs from the catalogue's \"Ashes of Veyra\"")};

    s = Edited({writer, "Writer: " + QByteArray(66, 'w')});
    QTest::newRow("field of 66 bytes") << s << QStringList{
        at(s, "Writer: " + QByteArray(66, 'w'),
           "Writer is 66 bytes in Windows-1252; a field holds 65")};

    // 65 characters that take 80 bytes in UTF-8 still fit.
    s = Edited({writer, "Writer: " + QByteArray(50, 'w') + QByteArray("\u00e9").repeated(15)});
    QTest::newRow("65 bytes in Windows-1252 fit") << s << QStringList();

    s = Edited({Line(105, 5), "Cast: \u03a9mega Vell"});
    QTest::newRow("character outside Windows-1252") << s << QStringList{
        at(s, "Cast: \u03a9mega Vell", "Cast: \"\u03a9\" (U+03A9) is not in Windows-1252")};

    // 0xE9 starts a longer sequence in UTF-8, but the line ends there; three good bytes before it
    // make it byte 4.
    s = Edited({writer, "Writer: Caf\xe9"});
    QTest::newRow("invalid UTF-8") << s << QStringList{
        at(s, "Writer: Caf\xe9", "Writer: invalid UTF-8 at byte 4")};

    s = Edited({director, "Director: Ana\tVell"});
    QTest::newRow("control character") << s << QStringList{
        at(s, "Director: Ana\tVell", "Director: control character U+0009")};

    s = Edited({"[ep105]", "[ep102]"});
    QTest::newRow("episode not in the catalogue") << s << QStringList{
        at(s, "[ep102]", "ep102 is not an episode of the catalogue"), missing105};

    s = Edited({"[ep105]", "[ep104]"});
    // The line after the header tells the second "[ep104]" from the first, as it names record 105.
    QTest::newRow("episode twice") << s << QStringList{
        at(s, "[ep104]\n" + Line(105, 0), "ep104 appears twice; the first is at line "
                                       + QString::number(LineOf(s, "[ep104]"))),
        missing105};

    // from_chars would read 0105 as 105, so the header's text has to be compared, not just its
    // number.
    s = Edited({"[ep105]", "[ep0105]"});
    QTest::newRow("leading zero in header") << s << QStringList{
        at(s, "[ep0105]", "bad block header \"[ep0105]\"; a block starts with one like "
                          "\"[ep101]\""), missing105};

    s = Edited({"[ep105]", "[ep 105]"});
    QTest::newRow("blank in header") << s << QStringList{
        at(s, "[ep 105]", "bad block header \"[ep 105]\"; a block starts with one like "
                          "\"[ep101]\""), missing105};

    // The rest of the block is skipped, so neither the fields after the bad key nor its end draws
    // a message.
    s = Edited({writer, "Wrtier: Anselm Kirrow"});
    QTest::newRow("misspelt key") << s << QStringList{
        at(s, "Wrtier: Anselm Kirrow", "unknown field \"Wrtier\"; expected \"Writer\"")};

    // One edit spans both lines and swaps them. Director is a known key, so the message says what
    // was expected and found, not "unknown field".
    s = Edited({writer + '\n' + director, director + '\n' + writer});
    QTest::newRow("fields out of order") << s << QStringList{
        at(s, director + '\n' + writer, "expected \"Writer\", found \"Director\"")};

    s = Edited({lastPlot, ""});
    QTest::newRow("block one field short") << s << QStringList{
        at(s, "[ep105]", "ep105 ends before field \"Plot\"")};

    s = Edited({lastPlot, lastPlot + "\nPlot: one more"});
    QTest::newRow("twelfth field") << s << QStringList{
        at(s, "Plot: one more", "ep105 has more than eleven fields")};

    s = Edited({Line(105, 5), "Cast Anna Vell"});
    QTest::newRow("line without a colon") << s << QStringList{
        at(s, "Cast Anna Vell", "expected \"Key: value\", found \"Cast Anna Vell\"")};

    // Edited with no pairs gives the plain source. The next header ends the skipping, so the sound
    // blocks after the stray line add no fault.
    s = "Title: stray\n" + Edited({});
    QTest::newRow("field before the first block") << s << QStringList{
        "1: text before the first episode block"};

    // Two faults far apart are both reported, in line order.
    s = Edited({Line(222, 3), "Writer: \u03a9", title, "Title: Wrong"});
    QTest::newRow("every fault reported") << s << QStringList{
        at(s, "Title: Wrong", "title \"Wrong\" differs from the catalogue's \"Ashes of Veyra\""),
        at(s, "Writer: \u03a9", "Writer: \"\u03a9\" (U+03A9) is not in Windows-1252")};
}

void CRecordSourceTest::reportsFaults()
{
    QFETCH(QByteArray, source);
    QFETCH(QStringList, errors);

    QCOMPARE(ErrorTexts(ParseRecordSource(source.toStdString())), errors);
}

void CRecordSourceTest::emptySourceMissesEveryEpisode()
{
    const QStringList errors = ErrorTexts(ParseRecordSource(""));
    QCOMPARE(errors.size(), qsizetype(EpisodeCatalogue().size()));
    QCOMPARE(errors.first(), "0: ep101 (\"First Harbor\") is missing");
    QCOMPARE(errors.last(), "0: ep222 (\"Vigil's End\") is missing");
}

void CRecordSourceTest::encodesZeroPaddedFields()
{
    std::array<std::string, kEpisodeFieldCount> fields;
    fields[0] = "#105";
    // A value of full length leaves no zero byte in its field, so a reader cannot rely on one.
    fields[1] = std::string(kEpisodeFieldSize, 't');
    fields[7] = "\x93Plot\x94";

    const std::string bytes = EncodeRecordFile(fields);

    QCOMPARE(bytes.size(), std::size_t(kEpisodeRecordSize));
    QCOMPARE(bytes.substr(0, 65), "#105" + std::string(61, '\0'));
    QCOMPARE(bytes.substr(65, 65), std::string(65, 't'));
    QCOMPARE(bytes.substr(130, 65), std::string(65, '\0'));
    // Field 7 starts at byte 455; its text takes 6 bytes, which leaves 59 of padding.
    QCOMPARE(bytes.substr(7 * 65, 65), "\x93Plot\x94" + std::string(59, '\0'));
    // Reading the bytes back must give the same fields, the full one and the empty ones included.
    QCOMPARE(EpisodeRecordFromBytes(bytes).fields, fields);
}

QTEST_APPLESS_MAIN(CRecordSourceTest)
#include "tst_record_source.moc"
