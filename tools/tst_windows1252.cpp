// SPDX-License-Identifier: MIT
#include "windows1252.h"

#include <QTest>

// Checks the Windows-1252 conversions at two levels: the lookup of single bytes and code points,
// and the conversion of whole strings with its error messages. Two of the tests take their rows
// from a function of the same name ending in _data, which Qt Test calls first. The round trip asks
// the lookup which bytes are defined and then sends each of those through both string conversions.
// The tests share no state, so they can run in any order.
class CWindows1252Test : public QObject
{
    Q_OBJECT

private slots:
    void mapsBytesBothWays_data();
    void mapsBytesBothWays();
    void everyDefinedByteSurvivesRoundTrip();
    void convertsUtf8_data();
    void convertsUtf8();
    void showsUndefinedBytesAsReplacement();
};

// The rows cover the edges of the ranges where byte and code point are equal, 0x00 to 0x7F and
// 0xA0 to 0xFF, and between them samples of the remapped bytes and all five undefined ones.
void CWindows1252Test::mapsBytesBothWays_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<uint>("codePoint");  // 0 where the byte is undefined

    QTest::newRow("zero byte") << 0x00 << 0x0000u;
    QTest::newRow("ASCII letter") << 0x41 << 0x0041u;
    QTest::newRow("DEL") << 0x7F << 0x007Fu;
    QTest::newRow("euro sign") << 0x80 << 0x20ACu;
    QTest::newRow("undefined 0x81") << 0x81 << 0u;
    QTest::newRow("low quote") << 0x82 << 0x201Au;
    QTest::newRow("S caron") << 0x8A << 0x0160u;
    QTest::newRow("undefined 0x8D") << 0x8D << 0u;
    QTest::newRow("undefined 0x8F") << 0x8F << 0u;
    QTest::newRow("undefined 0x90") << 0x90 << 0u;
    QTest::newRow("left double quote") << 0x93 << 0x201Cu;
    QTest::newRow("em dash") << 0x97 << 0x2014u;
    QTest::newRow("trade mark") << 0x99 << 0x2122u;
    QTest::newRow("undefined 0x9D") << 0x9D << 0u;
    QTest::newRow("Y diaeresis") << 0x9F << 0x0178u;
    QTest::newRow("no-break space") << 0xA0 << 0x00A0u;
    QTest::newRow("o stroke") << 0xF8 << 0x00F8u;
    QTest::newRow("y diaeresis") << 0xFF << 0x00FFu;
}

void CWindows1252Test::mapsBytesBothWays()
{
    QFETCH(int, byte);
    QFETCH(uint, codePoint);

    const std::optional<char32_t> decoded = Windows1252CodePoint(static_cast<unsigned char>(byte));
    // A code point of 0 has two meanings in the table, so the byte decides: 0x81 with 0 is
    // undefined, while 0x00 with 0 is the real character U+0000 and goes on to the comparisons
    // below.
    if (codePoint == 0 && byte != 0) {
        QVERIFY(!decoded);
        // The Latin-1 reading of an undefined byte is no way into the code page either.
        QVERIFY(!Windows1252Byte(static_cast<char32_t>(byte)));
        return;
    }
    // Comparing optionals checks in one step that a character exists and that it is the right one.
    QCOMPARE(decoded, std::optional<char32_t>(codePoint));
    QCOMPARE(Windows1252Byte(codePoint), std::optional<unsigned char>(byte));
}

// Each byte travels alone, so a failure concerns a single character and not its neighbours.
void CWindows1252Test::everyDefinedByteSurvivesRoundTrip()
{
    int nDefined = 0;
    for (int byte = 0; byte < 256; ++byte) {
        // The length and fill constructor keeps 0x00 as a string of length one; built from a C
        // string it would be empty.
        const std::string bytes(1, static_cast<char>(byte));
        if (!Windows1252CodePoint(static_cast<unsigned char>(byte)))
            continue;
        ++nDefined;
        const TextConversion back = Utf8ToWindows1252(Windows1252ToUtf8(bytes));
        QVERIFY2(back.strError.empty(), back.strError.c_str());
        QCOMPARE(back.strText, bytes);
    }
    // Guards the skip above: if the lookup found no character for any byte, the loop would check
    // nothing and still pass. 256 bytes less the 5 undefined ones leave 251.
    QCOMPARE(nDefined, 251);
}

void CWindows1252Test::convertsUtf8_data()
{
    QTest::addColumn<QByteArray>("utf8");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");

    QTest::newRow("empty") << QByteArray() << QByteArray() << QString();
    QTest::newRow("ASCII with ampersand") << QByteArray("Salt & Iron") << QByteArray("Salt & Iron")
                                          << QString();
    QTest::newRow("Latin letters") << QByteArray("S\u00f8ren \u00c9lodie")
                                   << QByteArray("S\xf8ren \xc9lodie") << QString();
    QTest::newRow("quotes and dashes") << QByteArray("\u201cTide\u201d \u2014 \u2026")
                                       << QByteArray("\x93Tide\x94 \x97 \x85") << QString();
    QTest::newRow("Greek letter") << QByteArray("Omega \u03a9") << QByteArray()
                                  << "\"\u03a9\" (U+03A9) is not in Windows-1252";
    // The input is well-formed UTF-8, so it must pass the decoder and fail at the code page
    // lookup, with the character named in the message.
    QTest::newRow("C1 control of an undefined byte")
        << QByteArray("\xc2\x81") << QByteArray()
        << "\"\xc2\x81\" (U+0081) is not in Windows-1252";
    QTest::newRow("character beyond the BMP") << QByteArray("\xf0\x9f\x8c\x8a") << QByteArray()
                                              << "\"\U0001F30A\" (U+1F30A) is not in Windows-1252";
    // The two bytes carry the value 0x2F, a slash, which must be written as one byte. Strict
    // decoding refuses the longer form.
    QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << QByteArray()
                                    << "invalid UTF-8 at byte 1";
    QTest::newRow("lone continuation byte") << QByteArray("ab\x80") << QByteArray()
                                            << "invalid UTF-8 at byte 3";
    QTest::newRow("truncated sequence") << QByteArray("x\xe2\x80") << QByteArray()
                                        << "invalid UTF-8 at byte 2";
    // These bytes would decode to U+D800, a surrogate, which UTF-8 may not encode.
    QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80") << QByteArray()
                               << "invalid UTF-8 at byte 1";
    // The bits add up to 0x110000, the first value past the end of Unicode.
    QTest::newRow("beyond U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << QByteArray()
                                     << "invalid UTF-8 at byte 1";
    QTest::newRow("Latin-1 byte, not UTF-8") << QByteArray("caf\xe9") << QByteArray()
                                             << "invalid UTF-8 at byte 4";
}

void CWindows1252Test::convertsUtf8()
{
    QFETCH(QByteArray, utf8);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);

    const TextConversion conversion = Utf8ToWindows1252(utf8.toStdString());

    // The error is compared for successful rows too, where it must be empty, so an unexpected
    // failure shows its message before any text is compared.
    QCOMPARE(QString::fromStdString(conversion.strError), error);
    if (error.isEmpty())
        QCOMPARE(QByteArray::fromStdString(conversion.strText), bytes);
}

void CWindows1252Test::showsUndefinedBytesAsReplacement()
{
    const std::string bytes = "A\x81\x9d\x93";
    // Each undefined byte gets its own mark, so two in a row give two marks, and the defined 0x93
    // after them still decodes.
    QCOMPARE(Windows1252ToUtf8(bytes), std::string("A\ufffd\ufffd\u201c"));
    QCOMPARE(FindUndefinedWindows1252Byte(bytes), std::optional<std::size_t>(1));
    QCOMPARE(FindUndefinedWindows1252Byte("A\x93\xff"), std::optional<std::size_t>());
}

QTEST_APPLESS_MAIN(CWindows1252Test)
#include "tst_windows1252.moc"
