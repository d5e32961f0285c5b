// SPDX-License-Identifier: MIT
#include "platform/text/utf8.h"

#include <QTest>

// Checks the UTF-8 decoder and encoder against tables of byte sequences. The decoding test walks a
// text from start to end, letting each step's length choose the next offset, and compares the
// lists of code points and lengths. The encoding test appends one code point, compares the bytes,
// and decodes them again, so both directions have to agree at the limits of each length.
class CUtf8Test : public QObject
{
    Q_OBJECT

private slots:
    void decodesStepByStep_data();
    void decodesStepByStep();
    void encodesEveryLength_data();
    void encodesEveryLength();
};

namespace {

// Negative, so it cannot be mistaken for a decoded character, zero included.
constexpr int kNone = -1;

} // namespace

// Each row walks the whole text, so a malformed run that takes too many bytes (or too few)
// shifts every step after it.
void CUtf8Test::decodesStepByStep_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QList<int>>("codePoints");  // kNone for a malformed step
    QTest::addColumn<QList<int>>("lengths");

    QTest::newRow("one character of each length")
        << QByteArray("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8C\x8A")
        << QList<int>{0x61, 0xE9, 0x20AC, 0x1F30A} << QList<int>{1, 2, 3, 4};
    // The size is passed because QByteArray would otherwise stop at the zero byte and the row
    // would test an empty text.
    QTest::newRow("zero byte") << QByteArray("\0", 1) << QList<int>{0} << QList<int>{1};
    QTest::newRow("last before the surrogates") << QByteArray("\xED\x9F\xBF")
                                                << QList<int>{0xD7FF} << QList<int>{3};
    QTest::newRow("first after the surrogates") << QByteArray("\xEE\x80\x80")
                                                << QList<int>{0xE000} << QList<int>{3};
    QTest::newRow("lone continuation byte") << QByteArray("ab\x80")
                                            << QList<int>{0x61, 0x62, kNone}
                                            << QList<int>{1, 1, 1};
    QTest::newRow("Latin-1 byte before a letter") << QByteArray("\xE9t")
                                                  << QList<int>{kNone, 0x74}
                                                  << QList<int>{1, 1};
    QTest::newRow("overlong slash, C0 never leads") << QByteArray("\xC0\xAF")
                                                    << QList<int>{kNone, kNone}
                                                    << QList<int>{1, 1};
    // After E0 the first trail byte must be at least A0, so 80 is refused and E0 counts alone; 80
    // and AF cannot lead and make a step each.
    QTest::newRow("overlong three-byte form") << QByteArray("\xE0\x80\xAF")
                                              << QList<int>{kNone, kNone, kNone}
                                              << QList<int>{1, 1, 1};
    // After F0 the first trail byte starts at 90, so 8F already ends the step.
    QTest::newRow("overlong four-byte form") << QByteArray("\xF0\x8F\xBF\xBF")
                                             << QList<int>{kNone, kNone, kNone, kNone}
                                             << QList<int>{1, 1, 1, 1};
    // After ED the first trail byte ends at 9F; A0 would begin the surrogates at U+D800.
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80")
                               << QList<int>{kNone, kNone, kNone} << QList<int>{1, 1, 1};
    // After F4 the first trail byte ends at 8F; 90 would give U+110000.
    QTest::newRow("past U+10FFFF") << QByteArray("\xF4\x90\x80\x80")
                                   << QList<int>{kNone, kNone, kNone, kNone}
                                   << QList<int>{1, 1, 1, 1};
    QTest::newRow("F5 never leads") << QByteArray("\xF5\x80") << QList<int>{kNone, kNone}
                                    << QList<int>{1, 1};
    // E2 82 is a good start of a three-byte character, so both bytes go in one bad step of length
    // 2.
    QTest::newRow("truncated at the end") << QByteArray("x\xE2\x82")
                                          << QList<int>{0x78, kNone} << QList<int>{1, 2};
    // The byte that breaks the sequence is not consumed: x is decoded as a step of its own.
    QTest::newRow("truncated sequence is one step") << QByteArray("\xE2\x82x")
                                                    << QList<int>{kNone, 0x78}
                                                    << QList<int>{2, 1};
    // The literal is split because "\x8Ca" would be read as a single escape with three hex digits.
    QTest::newRow("four-byte cut after three") << QByteArray("\xF0\x9F\x8C" "a")
                                               << QList<int>{kNone, 0x61}
                                               << QList<int>{3, 1};
    QTest::newRow("lead alone at the end") << QByteArray("\xC3") << QList<int>{kNone}
                                           << QList<int>{1};
}

void CUtf8Test::decodesStepByStep()
{
    QFETCH(QByteArray, text);
    QFETCH(QList<int>, codePoints);
    QFETCH(QList<int>, lengths);

    const std::string_view view(text.constData(), std::size_t(text.size()));
    QList<int> decoded;
    QList<int> taken;
    // No increment here: the step's own length moves i, so a wrong length also changes what the
    // later steps see.
    for (std::size_t i = 0; i < view.size();) {
        const Utf8Char character = DecodeUtf8At(view, i);
        decoded += character.codePoint ? int(*character.codePoint) : kNone;
        taken += int(character.nLength);
        // Checked before i moves, since a length of 0 would repeat the same step forever.
        QVERIFY(character.nLength > 0);
        i += character.nLength;
    }
    QCOMPARE(decoded, codePoints);
    QCOMPARE(taken, lengths);
}

// The rows stand on both sides of each change of length: 0x7F and 0x80, 0x7FF and 0x800, 0xFFFF
// and 0x10000.
void CUtf8Test::encodesEveryLength_data()
{
    QTest::addColumn<uint>("codePoint");
    QTest::addColumn<QByteArray>("utf8");

    QTest::newRow("zero") << 0x0u << QByteArray("\0", 1);
    QTest::newRow("last one-byte") << 0x7Fu << QByteArray("\x7F");
    QTest::newRow("first two-byte") << 0x80u << QByteArray("\xC2\x80");
    QTest::newRow("last two-byte") << 0x7FFu << QByteArray("\xDF\xBF");
    QTest::newRow("first three-byte") << 0x800u << QByteArray("\xE0\xA0\x80");
    QTest::newRow("euro sign") << 0x20ACu << QByteArray("\xE2\x82\xAC");
    QTest::newRow("last three-byte") << 0xFFFFu << QByteArray("\xEF\xBF\xBF");
    QTest::newRow("first four-byte") << 0x10000u << QByteArray("\xF0\x90\x80\x80");
    QTest::newRow("last scalar value") << 0x10FFFFu << QByteArray("\xF4\x8F\xBF\xBF");
}

void CUtf8Test::encodesEveryLength()
{
    QFETCH(uint, codePoint);
    QFETCH(QByteArray, utf8);

    // The leading x shows that AppendUtf8 keeps what the string held, and makes the decoding below
    // start at an offset other than 0.
    std::string text = "x";
    AppendUtf8(text, codePoint);
    QCOMPARE(QByteArray::fromStdString(text), "x" + utf8);

    const Utf8Char back = DecodeUtf8At(text, 1);
    QCOMPARE(back.codePoint, std::optional<char32_t>(codePoint));
    QCOMPARE(back.nLength, std::size_t(utf8.size()));
}

QTEST_APPLESS_MAIN(CUtf8Test)
#include "tst_utf8.moc"
