// SPDX-License-Identifier: MIT
#include "platform/text/ansi_text.h"

#include <QTest>

#include <optional>
#include <set>
#include <string>

// Checks the conversions between Windows-1252 bytes and text at two levels. Windows1252CodePoint
// and Windows1252Byte are strict and give no answer for the five undefined bytes, while AnsiToUtf8
// and Utf8ToAnsi give those bytes the code point of the same number, so that all 256 survive the
// way there and back. Each _data method fills the table whose rows Qt Test feeds one by one to the
// method of the same name; allBytesRoundTrip covers the full range in loops.
class TestAnsiText : public QObject
{
    Q_OBJECT

private slots:
    // The rows take in both edges of the range where the code page departs from Latin-1, 0x80 and
    // 0x9F, their neighbours 0x7F and 0xA0, and the five bytes without a character.
    void byteMapsBothWays_data()
    {
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("codePoint");  // -1 where the code page leaves the byte undefined
        QTest::addColumn<QByteArray>("utf8");  // what the screen shows
        // The explicit length is needed: with the literal alone the zero would end the array and
        // leave it empty.
        QTest::newRow("nul") << 0x00 << 0x0000 << QByteArray("\0", 1);
        QTest::newRow("ascii letter") << 0x41 << 0x0041 << QByteArray("A");
        QTest::newRow("ampersand") << 0x26 << 0x0026 << QByteArray("&");
        QTest::newRow("backslash") << 0x5C << 0x005C << QByteArray("\\");
        QTest::newRow("delete") << 0x7F << 0x007F << QByteArray("\x7F");
        QTest::newRow("euro, first of the table") << 0x80 << 0x20AC
                                                  << QByteArray("\xE2\x82\xAC");
        // C2 81 is UTF-8 for U+0081, the code point with the byte's own number.
        QTest::newRow("undefined 0x81") << 0x81 << -1 << QByteArray("\xC2\x81");
        QTest::newRow("low quote") << 0x82 << 0x201A << QByteArray("\xE2\x80\x9A");
        QTest::newRow("ellipsis") << 0x85 << 0x2026 << QByteArray("\xE2\x80\xA6");
        QTest::newRow("S caron") << 0x8A << 0x0160 << QByteArray("\xC5\xA0");
        QTest::newRow("undefined 0x8D") << 0x8D << -1 << QByteArray("\xC2\x8D");
        QTest::newRow("undefined 0x8F") << 0x8F << -1 << QByteArray("\xC2\x8F");
        QTest::newRow("undefined 0x90") << 0x90 << -1 << QByteArray("\xC2\x90");
        QTest::newRow("right single quote") << 0x92 << 0x2019 << QByteArray("\xE2\x80\x99");
        QTest::newRow("left double quote") << 0x93 << 0x201C << QByteArray("\xE2\x80\x9C");
        QTest::newRow("em dash") << 0x97 << 0x2014 << QByteArray("\xE2\x80\x94");
        QTest::newRow("trade mark") << 0x99 << 0x2122 << QByteArray("\xE2\x84\xA2");
        QTest::newRow("undefined 0x9D") << 0x9D << -1 << QByteArray("\xC2\x9D");
        QTest::newRow("Y diaeresis, last of the table") << 0x9F << 0x0178
                                                        << QByteArray("\xC5\xB8");
        QTest::newRow("no-break space, Latin-1 again") << 0xA0 << 0x00A0
                                                       << QByteArray("\xC2\xA0");
        QTest::newRow("e acute") << 0xE9 << 0x00E9 << QByteArray("\xC3\xA9");
        QTest::newRow("o stroke") << 0xF8 << 0x00F8 << QByteArray("\xC3\xB8");
        QTest::newRow("y diaeresis") << 0xFF << 0x00FF << QByteArray("\xC3\xBF");
    }

    // The strict view (the code page as it is) and the screen's view (every byte shown and
    // read back) from one row, so that the two cannot drift apart.
    void byteMapsBothWays()
    {
        QFETCH(int, byte);
        QFETCH(int, codePoint);
        QFETCH(QByteArray, utf8);
        const auto code = static_cast<unsigned char>(byte);
        if (codePoint < 0) {
            QCOMPARE(Windows1252CodePoint(code), std::optional<char32_t>());
            // The Latin-1 reading of an undefined byte is no way into the code page either.
            QCOMPARE(Windows1252Byte(char32_t(byte)), std::optional<unsigned char>());
        } else {
            QCOMPARE(Windows1252CodePoint(code), std::optional<char32_t>(codePoint));
            QCOMPARE(Windows1252Byte(char32_t(codePoint)), std::optional<unsigned char>(code));
        }

        const std::string ansi(1, static_cast<char>(byte));
        QCOMPARE(QByteArray::fromStdString(AnsiToUtf8(ansi)), utf8);
        // Starts as false so that the check passes only if the call sets it.
        bool bLossless = false;
        QCOMPARE(Utf8ToAnsi(utf8.toStdString(), &bLossless), ansi);
        QVERIFY(bLossless);
    }

    void allBytesRoundTrip()
    {
        int nDefined = 0;
        for (int b = 0; b < 256; ++b) {
            const std::optional<char32_t> codePoint = Windows1252CodePoint(b);
            if (!codePoint)
                continue;
            ++nDefined;
            QCOMPARE(Windows1252Byte(*codePoint), std::optional<unsigned char>(b));
        }
        // 256 less the undefined 0x81, 0x8D, 0x8F, 0x90 and 0x9D.
        QCOMPARE(nDefined, 251);

        // The lenient pair must bring back all 256, the undefined ones and the zero byte included.
        std::string all;
        for (int b = 0; b < 256; ++b)
            all += static_cast<char>(b);
        const std::string utf8 = AnsiToUtf8(all);

        // Distinct characters for distinct bytes: no two bytes share a decoding.
        std::set<std::string> seen;
        for (int b = 0; b < 256; ++b)
            seen.insert(AnsiToUtf8(all.substr(b, 1)));
        QCOMPARE(seen.size(), std::size_t(256));

        bool bLossless = false;
        QCOMPARE(Utf8ToAnsi(utf8, &bLossless), all);
        QVERIFY(bLossless);
    }

    // How malformed UTF-8 splits into characters is the decoder's own table; these rows
    // show what becomes of a character that has no byte.
    void unmappableBecomesQuestionMark_data()
    {
        QTest::addColumn<QByteArray>("utf8");
        QTest::addColumn<QByteArray>("ansi");
        QTest::addColumn<bool>("lossless");
        QTest::newRow("plain text") << QByteArray("Tip & trick") << QByteArray("Tip & trick")
                                    << true;
        // The literals are split because a hex escape takes in every hex digit after it: "\x93caf"
        // would read c, a and f as part of the number.
        QTest::newRow("mixed table and Latin-1") << QByteArray("\xE2\x80\x9C" "caf\xC3\xA9"
                                                               "\xE2\x80\x9D")
                                                 << QByteArray("\x93" "caf\xE9\x94") << true;
        QTest::newRow("check mark, no byte") << QByteArray("a\xE2\x9C\x93" "b")
                                             << QByteArray("a?b") << false;
        // Byte 0x80 already stands for the euro sign, so U+0080 has no byte left, unlike U+0081,
        // which belongs to an undefined byte.
        QTest::newRow("C1 control the table replaces") << QByteArray("\xC2\x80")
                                                       << QByteArray("?") << false;
        // The marks count characters, not bytes: four bytes in, one "?" out.
        QTest::newRow("four-byte character is one mark") << QByteArray("\xF0\x9F\x98\x80")
                                                         << QByteArray("?") << false;
        // 0xE9 opens a three-byte sequence in UTF-8, and nothing follows it here.
        QTest::newRow("lone Latin-1 byte") << QByteArray("caf\xE9") << QByteArray("caf?")
                                           << false;
        // E2 announces three bytes, but x cannot continue the sequence: the two bytes before it
        // become one mark and x is kept.
        QTest::newRow("truncated sequence is one mark") << QByteArray("\xE2\x82" "x")
                                                        << QByteArray("?x") << false;
        QTest::newRow("empty") << QByteArray() << QByteArray() << true;
    }

    void unmappableBecomesQuestionMark()
    {
        QFETCH(QByteArray, utf8);
        QFETCH(QByteArray, ansi);
        QFETCH(bool, lossless);
        // Starts as the opposite of the expected value, so a call that leaves it unset fails the
        // check.
        bool bLossless = !lossless;
        QCOMPARE(QByteArray::fromStdString(Utf8ToAnsi(utf8.toStdString(), &bLossless)), ansi);
        QCOMPARE(bLossless, lossless);
        // The flag may be left out, and the text must come out the same.
        QCOMPARE(QByteArray::fromStdString(Utf8ToAnsi(utf8.toStdString())), ansi);
    }
};

// These tests need no event loop or window, so no application object is made.
QTEST_APPLESS_MAIN(TestAnsiText)
#include "tst_ansi_text.moc"
