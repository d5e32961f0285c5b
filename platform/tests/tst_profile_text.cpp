// SPDX-License-Identifier: MIT
// The settings text form without a file. Every text is also fed in small pieces, so that a
// line, a name or a CR LF split between two reads shows; and the edit is put together the way
// the file writer does, copying old bytes out as soon as they are settled.
#include "platform/settings/profile_text.h"

#include <QTest>

#include <climits>

// Runs table-driven checks of looking up a value, reading it as an integer, editing entries and
// judging whether an entry can be stored. Lookups and edits go first through the one-call
// functions and then through CProfileScan and CProfileEdit, fed at several piece sizes, and both
// routes must give the same expected bytes. The two helpers that feed pieces call Feed until the
// input ends, or until a scan has settled, and then Finish. The edit helper also carries an offset
// into the old text from call to call, which shows whether a change comes too late to be written.
Q_DECLARE_METATYPE(std::vector<ProfileEntry>)

namespace {

// Copies by length, so a zero byte inside the text would not cut it short.
std::string Std(const QByteArray& bytes)
{
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

// Makes a deep copy, so the result stays valid after the viewed text is gone.
QByteArray Bytes(std::string_view text)
{
    return QByteArray(text.data(), qsizetype(text.size()));
}

// Size 1 puts a cut between any two neighbouring bytes, while 2, 3 and 5 shift the cuts against
// the line ends. The last size is larger than any text here and so gives a single Feed.
constexpr std::size_t kPieceSizes[] = {1, 2, 3, 5, 64, 1u << 20};

// "<none>" for a key that is not there.
QByteArray FoundInPieces(const QByteArray& text, const QByteArray& section, const QByteArray& key,
                         std::size_t nPiece)
{
    // One section with one key is asked for, so its answer lies at section index 0, key index 0.
    CProfileScan scan({{Std(section), {Std(key)}, {}}}, true);
    // The last piece is cut to what is left: 12 bytes in pieces of 5 go in as 5, 5 and 2. An empty
    // text never enters the loop and reaches the scan through Finish alone.
    for (qsizetype i = 0; i < text.size() && !scan.Settled(); i += qsizetype(nPiece))
        scan.Feed(std::string_view(text.constData() + i,
                                   std::min<std::size_t>(nPiece, std::size_t(text.size() - i))));
    scan.Finish();
    return scan.KeyFound(0, 0) ? Bytes(ProfileValueOf(scan.RawValue(0, 0))) : "<none>";
}

// As the file writer does it; a splice that lies before bytes already copied out fails.
QByteArray EditedInPieces(const QByteArray& text, const std::vector<ProfileEntry>& entries,
                          std::size_t nPiece)
{
    CProfileEdit edit(entries);
    QByteArray result;
    // Offset in the old text before which each byte has been either copied to the result or
    // replaced. It must never move back.
    std::uint64_t nCopied = 0;
    // Splices are applied before the settled bytes are copied. The other way round, nCopied could
    // pass the start of a splice taken in the same call, and a good edit would be reported as
    // failed.
    const auto copyOut = [&](bool bAll) {
        for (const CProfileEdit::Splice& splice : edit.TakeSplices()) {
            // A splice may begin exactly at nCopied, and nBegin equal to nEnd is a pure insertion.
            // An overlap with the previous splice is also caught here, as nCopied is by then that
            // splice's end.
            if (splice.nBegin < nCopied || splice.nEnd < splice.nBegin)
                return false;
            // With nCopied at 6, a splice from 10 to 13 copies old bytes 6 to 9, appends the new
            // bytes and sets nCopied to 13, so old bytes 10 to 12 are dropped.
            result += text.mid(qsizetype(nCopied), qsizetype(splice.nBegin - nCopied));
            result += Bytes(splice.bytes);
            nCopied = splice.nEnd;
        }
        // After Finish no further change can come, so the rest of the text counts as settled.
        const std::uint64_t nSettled = bAll ? std::uint64_t(text.size()) : edit.SettledUpTo();
        // The settled offset may lie at or before the end of the last splice. Without this test
        // nCopied would move back and old bytes would be copied again.
        if (nSettled > nCopied) {
            result += text.mid(qsizetype(nCopied), qsizetype(nSettled - nCopied));
            nCopied = nSettled;
        }
        return true;
    };
    // Unlike the scan loop this one has no early stop, since the whole old text has to pass
    // through the edit.
    for (qsizetype i = 0; i < text.size(); i += qsizetype(nPiece)) {
        edit.Feed(std::string_view(text.constData() + i,
                                   std::min<std::size_t>(nPiece, std::size_t(text.size() - i))));
        // Copying out after each piece is what gives a late splice the chance to show.
        if (!copyOut(false))
            return "<splice before settled bytes>";
    }
    // Finish must come before the last copyOut, because it can still bring splices. With an empty
    // text the loop never runs, so a new section is taken up only here.
    edit.Finish();
    if (!copyOut(true))
        return "<splice before settled bytes>";
    return result;
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs each test once per row of the
// slot with the same name and "_data" at its end.
class CProfileTextTest : public QObject
{
    Q_OBJECT

private slots:
    void findsValue_data();
    void findsValue();
    void readsInteger_data();
    void readsInteger();
    void editsText_data();
    void editsText();
    void findsSeveralKeysInOnePass();
    void canHoldEntry_data();
    void canHoldEntry();
};

// Values in a row must follow the order of the columns. Many rows hold a decoy, so that a wrong
// rule gives a different value and not merely a missing one.
void CProfileTextTest::findsValue_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("plain") << QByteArray("[Tip]\nFilePos=12\n") << QByteArray("Tip")
                           << QByteArray("FilePos") << QByteArray("12");
    QTest::newRow("names without regard to case, blanks around them")
        << QByteArray("[ tIP ]\n  filepos\t= 12 \n") << QByteArray("Tip")
        << QByteArray("FilePos") << QByteArray("12");
    // Dropping inner blanks would take "[T ip]" for the section or give 2 from "File Pos".
    QTest::newRow("blanks inside a name count")
        << QByteArray("[T ip]\nA=1\n[Tip]\nFile Pos=2\nFilePos=3\n") << QByteArray("Tip")
        << QByteArray("FilePos") << QByteArray("3");
    QTest::newRow("a longer name is another name")
        << QByteArray("[Tips]\nA=1\n[Tip]\nAB=2\nA=3\n") << QByteArray("Tip") << QByteArray("A")
        << QByteArray("3");
    QTest::newRow("first of duplicate keys")
        << QByteArray("[Tip]\nA=1\na=2\n") << QByteArray("Tip") << QByteArray("A")
        << QByteArray("1");
    // B stands only in the second section of that name, so joining the two would give 2.
    QTest::newRow("only the first of duplicate sections")
        << QByteArray("[Tip]\nA=1\n[Other]\nB=5\n[tip]\nB=2\n") << QByteArray("Tip")
        << QByteArray("B") << QByteArray("<none>");
    QTest::newRow("keys before any section are no keys")
        << QByteArray("A=1\n[Tip]\n") << QByteArray("Tip") << QByteArray("A")
        << QByteArray("<none>");
    QTest::newRow("comment is no key") << QByteArray("[Tip]\n ;A=1\n") << QByteArray("Tip")
                                       << QByteArray("A") << QByteArray("<none>");
    // Were "Name=[Tip]" taken as a section line, the answer would be 9.
    QTest::newRow("bracket inside a line opens no section")
        << QByteArray("[Other]\nName=[Tip]\nA=9\n[Tip]\nA=1\n") << QByteArray("Tip")
        << QByteArray("A") << QByteArray("1");
    QTest::newRow("indented section line")
        << QByteArray("[Other]\nA=9\n \t[Tip]\nA=1\n") << QByteArray("Tip") << QByteArray("A")
        << QByteArray("1");
    QTest::newRow("section line without closing bracket")
        << QByteArray("[Tip \r\nA=1\r\n") << QByteArray("Tip") << QByteArray("A")
        << QByteArray("1");
    QTest::newRow("text after the closing bracket")
        << QByteArray("[Tip] ; mine\nA=1\n") << QByteArray("Tip") << QByteArray("A")
        << QByteArray("1");
    // The first = splits the line; later ones and the ; belong to the value, as do its inner
    // blanks.
    QTest::newRow("value up to the line end, CR dropped")
        << QByteArray("[Tip]\r\nA= x = y ; z \r\n") << QByteArray("Tip") << QByteArray("A")
        << QByteArray("x = y ; z");
    // Just the outer pair goes. The single quotes stay, and so do the blanks they enclose.
    QTest::newRow("quotes removed once") << QByteArray("[Tip]\nA=\"' two '\"\n")
                                         << QByteArray("Tip") << QByteArray("A")
                                         << QByteArray("' two '");
    QTest::newRow("last line without line end")
        << QByteArray("[Tip]\nA=last") << QByteArray("Tip") << QByteArray("A")
        << QByteArray("last");
    QTest::newRow("empty value") << QByteArray("[Tip]\nA=\n") << QByteArray("Tip")
                                 << QByteArray("A") << QByteArray("");
    QTest::newRow("line without = is no key")
        << QByteArray("[Tip]\nA\nA=2\n") << QByteArray("Tip") << QByteArray("A")
        << QByteArray("2");
    QTest::newRow("line that opens with =") << QByteArray("[Tip]\n=A\nA=2\n")
                                            << QByteArray("Tip") << QByteArray("A")
                                            << QByteArray("2");
    QTest::newRow("empty section name") << QByteArray("[]\nA=1\n") << QByteArray("")
                                        << QByteArray("A") << QByteArray("1");
    QTest::newRow("empty text") << QByteArray() << QByteArray("Tip") << QByteArray("A")
                                << QByteArray("<none>");
}

void CProfileTextTest::findsValue()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, expected);

    // An empty result object means not found, which is kept apart from a found but empty value.
    const auto whole = FindProfileValue(Std(text), Std(section), Std(key));
    QCOMPARE(whole ? Bytes(*whole) : QByteArray("<none>"), expected);
    for (const std::size_t nPiece : kPieceSizes)
        QCOMPARE(FoundInPieces(text, section, key, nPiece), expected);
}

void CProfileTextTest::readsInteger_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("expected");

    QTest::newRow("digits") << QByteArray("42") << 42;
    QTest::newRow("leading blank") << QByteArray(" \t7") << 7;
    QTest::newRow("digits then letters") << QByteArray("12abc") << 12;
    QTest::newRow("negative") << QByteArray("-5") << -5;
    QTest::newRow("plus sign") << QByteArray("+17") << 17;
    QTest::newRow("empty gives default") << QByteArray("") << -99;
    QTest::newRow("not a number") << QByteArray("abc") << 0;
    QTest::newRow("sign alone") << QByteArray("-") << 0;
    // Blanks are skipped before the sign but not after it, so no digit follows and the result is
    // 0.
    QTest::newRow("blank between sign and digits") << QByteArray("- 5") << 0;
    // Reading stops at the x, after the digit 0.
    QTest::newRow("hex is not read") << QByteArray("0x1F") << 0;
    QTest::newRow("largest") << QByteArray("2147483647") << INT_MAX;
    QTest::newRow("smallest") << QByteArray("-2147483648") << INT_MIN;
    QTest::newRow("one past largest clamps") << QByteArray("2147483648") << INT_MAX;
    // The number is too large for 64 bits as well, so clamping cannot rest on a wider integer
    // type.
    QTest::newRow("huge negative clamps") << QByteArray("-99999999999999999999") << INT_MIN;
}

void CProfileTextTest::readsInteger()
{
    QFETCH(QByteArray, value);
    QFETCH(int, expected);
    // No row holds -99 as a number, so the default cannot be mistaken for a parsed value; text
    // that is not a number gives 0 instead.
    QCOMPARE(ProfileIntOf(Std(value), -99), expected);
}

void CProfileTextTest::editsText_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<std::vector<ProfileEntry>>("entries");
    QTest::addColumn<QByteArray>("after");

    using Entries = std::vector<ProfileEntry>;
    // Holds a comment, odd spacing and a line without =, which must come out byte for byte.
    const QByteArray others = "; keep me\n[Window]\nLeft = 10 ; odd\nno equals sign\n\n";
    // The whole line is replaced: the blanks around = and after 12 go, and the key takes the
    // entry's lower-case spelling.
    QTest::newRow("key line rewritten in the entry's spelling, the rest kept")
        << others + "[Tip]\nStartUp=0\nFilePos = 12  \nTimeStamp=x\n\n[Last]\nA=1\n"
        << Entries{{"Tip", "filepos", "345"}}
        << others + "[Tip]\nStartUp=0\nfilepos=345\nTimeStamp=x\n\n[Last]\nA=1\n";
    QTest::newRow("CR LF line keeps its line end")
        << QByteArray("[Tip]\r\nA=0\r\n") << Entries{{"Tip", "A", "1"}}
        << QByteArray("[Tip]\r\nA=1\r\n");
    QTest::newRow("last line keeps a CR without LF")
        << QByteArray("[Tip]\nA=0\r") << Entries{{"Tip", "A", "1"}}
        << QByteArray("[Tip]\nA=1\r");
    QTest::newRow("missing key before the blank lines that end its section")
        << QByteArray("[Tip]\nA=0\n; last word\n\n \n[B]\nX=1\n")
        << Entries{{"Tip", "K", "7"}}
        << QByteArray("[Tip]\nA=0\n; last word\nK=7\n\n \n[B]\nX=1\n");
    QTest::newRow("missing keys in a CR LF file")
        << QByteArray("[Tip]\r\nA=0\r\n") << Entries{{"Tip", "K", "7"}, {"Tip", "L", "8"}}
        << QByteArray("[Tip]\r\nA=0\r\nK=7\r\nL=8\r\n");
    // The old last line is given a line end first; otherwise the result would read "A=0K=7".
    QTest::newRow("missing key after a last line without line end")
        << QByteArray("[A]\nX=1\n[Tip]\nA=0") << Entries{{"Tip", "K", "7"}}
        << QByteArray("[A]\nX=1\n[Tip]\nA=0\nK=7\n");
    QTest::newRow("empty section at the end without line end")
        << QByteArray("[Tip]") << Entries{{"Tip", "K", "7"}} << QByteArray("[Tip]\nK=7\n");
    // Matches the lookup rule: a value written to the second section would not be found again.
    QTest::newRow("only the first of duplicate sections")
        << QByteArray("[Tip]\nA=1\n[Tip]\nB=2\n") << Entries{{"Tip", "B", "7"}}
        << QByteArray("[Tip]\nA=1\nB=7\n[Tip]\nB=2\n");
    // The key named Tip must not pass for a section of that name.
    QTest::newRow("section made at the end after a blank line")
        << others + "[Other]\nTip=1" << Entries{{"Tip", "StartUp", "1"}}
        << others + "[Other]\nTip=1\n\n[Tip]\nStartUp=1\n";
    QTest::newRow("section made in an empty text")
        << QByteArray() << Entries{{" Tip ", " StartUp ", "1"}}
        << QByteArray("[Tip]\nStartUp=1\n");
    // Reading strips outer blanks and one pair of quotes, so the added pair lets the value come
    // back unchanged.
    QTest::newRow("value that would lose blanks or quotes is quoted")
        << QByteArray("[Tip]\n") << Entries{{"Tip", "A", " padded "}, {"Tip", "B", "'q'"}}
        << QByteArray("[Tip]\nA=\" padded \"\nB=\"'q'\"\n");
    // Names match without regard to case, so the third entry replaces the first: A=3 stands before
    // B=2, where "a" was first asked for.
    QTest::newRow("one key twice: the last value and spelling, the first place")
        << QByteArray("[Tip]\nX=0\n")
        << Entries{{"Tip", "a", "1"}, {"Tip", "B", "2"}, {"tip", "A", "3"}}
        << QByteArray("[Tip]\nX=0\nA=3\nB=2\n");
    // Replaced lines keep their order in the text, whatever the order of the entries.
    QTest::newRow("three keys of a cycle: two lines replaced, one added")
        << QByteArray("[Tip]\nStartUp=0\nFilePos=10\n[Z]\nQ=1\n")
        << Entries{{"Tip", "TimeStamp", "Tue Mar 05 14:07:09 1996"}, {"Tip", "FilePos", "77"},
                   {"Tip", "StartUp", "1"}}
        << QByteArray("[Tip]\nStartUp=1\nFilePos=77\nTimeStamp=Tue Mar 05 14:07:09 1996\n"
                      "[Z]\nQ=1\n");
    QTest::newRow("several sections, found and made")
        << QByteArray("[B]\nX=1\n\n[A]\nY=2\n")
        << Entries{{"A", "Y", "5"}, {"New", "K", "1"}, {"B", "Z", "3"}, {"Newer", "K", "2"}}
        << QByteArray("[B]\nX=1\nZ=3\n\n[A]\nY=5\n\n[New]\nK=1\n\n[Newer]\nK=2\n");
    // That C is missing is known only at "[B]", yet its line belongs before the blank run. With
    // small pieces that is many Feed calls back, so the run must not be reported as settled
    // earlier.
    QTest::newRow("section in the middle of a long blank run")
        << QByteArray("[Tip]\nA=1\n\n\n\n\n\n\n\n\n\n\n\n[B]\n") << Entries{{"Tip", "C", "3"}}
        << QByteArray("[Tip]\nA=1\nC=3\n\n\n\n\n\n\n\n\n\n\n\n[B]\n");
}

void CProfileTextTest::editsText()
{
    QFETCH(QByteArray, before);
    QFETCH(std::vector<ProfileEntry>, entries);
    QFETCH(QByteArray, after);

    QCOMPARE(Bytes(EditProfileText(Std(before), entries)), after);
    for (const std::size_t nPiece : kPieceSizes)
        QCOMPARE(EditedInPieces(before, entries, nPiece), after);
}

void CProfileTextTest::findsSeveralKeysInOnePass()
{
    // The wanted section comes last, after a section of the same keys, so that a scan that
    // stops early or looks in the wrong section misses.
    const std::string text = "[Tipp]\nStartUp=5\nFilePos=6\n[Tip]\nFilePos=12\nStartUp=1\n";
    // Results are indexed by the order of the keys asked for, not by their order in the text:
    // StartUp is key 0 though its line comes last.
    CProfileScan scan({{"Tip", {"StartUp", "FilePos", "TimeStamp"}, {}}}, true);
    scan.Feed(text);
    // TimeStamp has not turned up and [Tip] could still go on, so the question stays open until
    // Finish.
    QVERIFY(!scan.Settled());
    scan.Finish();
    QVERIFY(scan.Settled());
    QCOMPARE(Bytes(scan.RawValue(0, 0)), QByteArray("1"));
    QCOMPARE(Bytes(scan.RawValue(0, 1)), QByteArray("12"));
    QVERIFY(!scan.KeyFound(0, 2));

    // Found all: nothing later can change the answer, so the reader may stop.
    CProfileScan early({{"Tip", {"A"}, {}}}, true);
    early.Feed("[Tip]\nA=1\nB=2\n");
    QVERIFY(early.Settled());
}

// An entry is refused when its line, read back, would split or mean something else.
void CProfileTextTest::canHoldEntry_data()
{
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("expected");

    QTest::newRow("plain") << QByteArray("Tip") << QByteArray("A") << QByteArray("1") << true;
    QTest::newRow("= and ; in the value") << QByteArray("Tip") << QByteArray("A")
                                          << QByteArray("a=b;c") << true;
    QTest::newRow("LF in value") << QByteArray("Tip") << QByteArray("A")
                                 << QByteArray("1\n2") << false;
    QTest::newRow("CR in key") << QByteArray("Tip") << QByteArray("A\rB") << QByteArray("1")
                               << false;
    // The first = ends the key, so this would be read back as key A with value "B=1".
    QTest::newRow("= in key") << QByteArray("Tip") << QByteArray("A=B") << QByteArray("1")
                              << false;
    // The leading blank does not help, since blanks before a ; are skipped when a line is read.
    QTest::newRow("key opens a comment") << QByteArray("Tip") << QByteArray(" ;A")
                                         << QByteArray("1") << false;
    QTest::newRow("key opens a section") << QByteArray("Tip") << QByteArray("[A")
                                         << QByteArray("1") << false;
    QTest::newRow("blank key") << QByteArray("Tip") << QByteArray(" \t") << QByteArray("1")
                               << false;
    QTest::newRow("] in section") << QByteArray("T]p") << QByteArray("A") << QByteArray("1")
                                  << false;
}

void CProfileTextTest::canHoldEntry()
{
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, value);
    QFETCH(bool, expected);
    QCOMPARE(CanHoldProfileEntry(Std(section), Std(key), Std(value)), expected);
}

// Supplies a main without an application object, as nothing here needs an event loop.
QTEST_APPLESS_MAIN(CProfileTextTest)

#include "tst_profile_text.moc"
