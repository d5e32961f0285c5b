// SPDX-License-Identifier: MIT
#include "tools/windows1252.h"

#include <QTest>

// The code page's table and the UTF-8 decoder are tested with the platform's text; these
// cases are about what the tool makes of them: its messages and its replacement mark.
class CWindows1252Test : public QObject
{
    Q_OBJECT

private slots:
    void definedBytesSurviveRoundTrip();
    void convertsUtf8_data();
    void convertsUtf8();
    void showsUndefinedBytesAsReplacement();
};

// Puts the defined bytes into one string, so the way back must step correctly over one-, two- and
// three-byte UTF-8 sequences in a single pass.
void CWindows1252Test::definedBytesSurviveRoundTrip()
{
    std::string bytes;
    for (int byte = 0; byte < 256; ++byte) {
        // These five bytes have no character. Each would become U+FFFD, which does not lead back
        // to the byte it came from, so the comparison at the end could not hold.
        if (byte != 0x81 && byte != 0x8D && byte != 0x8F && byte != 0x90 && byte != 0x9D)
            bytes += static_cast<char>(byte);
    }
    const std::string utf8 = Windows1252ToUtf8(bytes);
    // Checked before the way back, so that a defined byte shown as U+FFFD fails here and not as a
    // less direct conversion error.
    QVERIFY(utf8.find("\ufffd") == std::string::npos);

    const TextConversion back = Utf8ToWindows1252(utf8);
    QVERIFY2(back.strError.empty(), back.strError.c_str());
    QCOMPARE(back.strText, bytes);
}

// Qt Test runs convertsUtf8 once for each row. A row with an error leaves bytes empty, and that
// column is then not compared.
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
    // The screen reads these back to their byte; content must not rely on that.
    QTest::newRow("C1 control of an undefined byte")
        << QByteArray("\xc2\x81") << QByteArray()
        << "\"\xc2\x81\" (U+0081) is not in Windows-1252";
    // Four UTF-8 bytes make one character here, and its name needs five hex digits, one more than
    // the padded minimum.
    QTest::newRow("character beyond the BMP") << QByteArray("\xf0\x9f\x8c\x8a") << QByteArray()
                                              << "\"\U0001F30A\" (U+1F30A) is not in Windows-1252";
    QTest::newRow("lone continuation byte") << QByteArray("ab\x80") << QByteArray()
                                            << "invalid UTF-8 at byte 3";
    // The x is consumed first, so the broken sequence starts at offset 1 and is reported as byte
    // 2, not as the place where the input ends.
    QTest::newRow("truncated sequence, counted from its start") << QByteArray("x\xe2\x80")
                                                               << QByteArray()
                                                               << "invalid UTF-8 at byte 2";
    // 0xE9 opens a three-byte sequence in UTF-8, but nothing follows it. It sits at offset 3,
    // hence byte 4.
    QTest::newRow("Latin-1 byte, not UTF-8") << QByteArray("caf\xe9") << QByteArray()
                                             << "invalid UTF-8 at byte 4";
}

void CWindows1252Test::convertsUtf8()
{
    QFETCH(QByteArray, utf8);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);

    const TextConversion conversion = Utf8ToWindows1252(utf8.toStdString());

    QCOMPARE(QString::fromStdString(conversion.strError), error);
    // After an error strText may still hold the characters converted before it, such as "Omega "
    // in the Greek row, so only successful rows compare the text.
    if (error.isEmpty())
        QCOMPARE(QByteArray::fromStdString(conversion.strText), bytes);
}

void CWindows1252Test::showsUndefinedBytesAsReplacement()
{
    const std::string bytes = "A\x81\x9d\x93";
    QCOMPARE(Windows1252ToUtf8(bytes), std::string("A\ufffd\ufffd\u201c"));
    // The offset counts from 0: A is at 0 and 0x81 at 1. The later 0x9D does not matter.
    QCOMPARE(FindUndefinedWindows1252Byte(bytes), std::optional<std::size_t>(1));
    QCOMPARE(FindUndefinedWindows1252Byte("A\x93\xff"), std::optional<std::size_t>());
}

QTEST_APPLESS_MAIN(CWindows1252Test)
#include "tst_windows1252.moc"
